// The program's version: the one place it is written. The version resource
// is made from it, and the release package takes its name from that resource.
#pragma once

#define MIRVANE_VERSION_MAJOR 1
#define MIRVANE_VERSION_MINOR 0
#define MIRVANE_VERSION_PATCH 0
#define MIRVANE_VERSION_TEXT "1.0.0"

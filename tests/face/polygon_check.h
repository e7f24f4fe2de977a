// Test helper: whether two convex polygons of the face keep clear of each other.
#pragma once
#include <algorithm>
#include <cstdint>

#include "face/segments.h"

// Convex polygons lie apart, not even touching, exactly when some edge direction of either one
// gives projections with a gap between them.
inline bool strictlyApart(const FacePolygon& a, const FacePolygon& b) {
    const FacePolygon* both[2] = {&a, &b};
    for (const FacePolygon* p : both) {
        for (int i = 0; i + 1 < p->count; ++i) {
            const int64_t nx = -(int64_t(p->points[i + 1].y) - p->points[i].y);
            const int64_t ny = int64_t(p->points[i + 1].x) - p->points[i].x;
            if (nx == 0 && ny == 0) continue;
            int64_t minA = INT64_MAX, maxA = INT64_MIN, minB = INT64_MAX, maxB = INT64_MIN;
            for (int k = 0; k < a.count; ++k) {
                const int64_t d = nx * a.points[k].x + ny * a.points[k].y;
                minA = std::min(minA, d);
                maxA = std::max(maxA, d);
            }
            for (int k = 0; k < b.count; ++k) {
                const int64_t d = nx * b.points[k].x + ny * b.points[k].y;
                minB = std::min(minB, d);
                maxB = std::max(maxB, d);
            }
            if (maxA < minB || maxB < minA) return true;
        }
    }
    return false;
}


// Dialogs 105, 106, 107 and 108 as the program loads them: the frame, the
// font and every control in the template's order, which is also the tab
// order, with its id, class, text, place, size and the style bits that make
// it what it is.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/resource.h"

namespace {

// A text of the template (UTF-16) in code page 932, as the program's own literals are.
std::string cp932(const WCHAR* text) {
    // The length -1 converts up to and including the terminator. Comparisons with the result are
    // byte for byte, two bytes for each kanji or full-width kana, so the literals in the tests
    // must be compiled to the same code page.
    char out[512] = "";
    WideCharToMultiByte(932, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out;
}

// Reads a name-or-ordinal field and steps past it.
std::string nameOrOrdinal(const WORD*& p) {
    // The caller's pointer is moved: by two words for an ordinal, by the text and its terminator
    // for a string. An empty field is a single zero word and gives "".
    if (*p == 0xFFFF) {
        const WORD ordinal = p[1];
        p += 2;
        // The predefined class ordinals become names so that the tables below can name every class
        // alike; any other ordinal reads as "#5", for example.
        switch (ordinal) {
        case 0x80: return "Button";
        case 0x81: return "Edit";
        case 0x82: return "Static";
        }
        return "#" + std::to_string(ordinal);
    }
    // Converted before the loop, while p still points at the start of the text.
    std::string s = cp932(reinterpret_cast<const WCHAR*>(p));
    while (*p) ++p;
    ++p;
    return s;
}

struct Control {
    int id;
    std::string cls, text;
    int x, y, cx, cy;
    DWORD style;
};

// found stays false when there is no such resource or it is an extended template, and the other
// fields then keep their defaults. points and font also keep them when the template names no font.
struct Template {
    bool found = false;
    DWORD style = 0;
    int cx = 0, cy = 0;
    std::string caption, font;
    int points = 0;
    std::vector<Control> controls;
};

Template loadTemplate(int id) {
    Template t;
    // A null module means the running executable, so the dialogs must be linked into the test
    // program. The cast lets RT_DIALOG be used with the A function in a Unicode build too.
    HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (!res) return t;
    // The memory belongs to the loaded module: it is only read here and is not freed.
    const DLGTEMPLATE* head = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(nullptr, res)));
    if (!head || HIWORD(head->style) == 0xFFFF) return t;  // a DIALOGEX is not what the scripts hold
    t.found = true;
    t.style = head->style;
    t.cx = head->cx;
    t.cy = head->cy;
    // DLGTEMPLATE is packed to 18 bytes, so the menu field starts right behind it, without
    // padding.
    const WORD* p = reinterpret_cast<const WORD*>(head + 1);
    // The fields have no fixed offsets, so menu and class must be read, in this order, just to
    // reach the caption.
    nameOrOrdinal(p);  // menu
    nameOrOrdinal(p);  // class
    t.caption = nameOrOrdinal(p);
    // Reading these fields without the style bit would take the start of the first item for a
    // font.
    if (head->style & DS_SETFONT) {
        t.points = *p++;
        t.font = nameOrOrdinal(p);
    }
    for (int i = 0; i < head->cdit; ++i) {
        // Items start on 4-byte boundaries: an address ending in 2 is rounded up to 4, one ending
        // in 4 stays. This must come before each item, since the texts before it can end on any
        // word.
        p = reinterpret_cast<const WORD*>((reinterpret_cast<ULONG_PTR>(p) + 3) & ~ULONG_PTR(3));
        const DLGITEMTEMPLATE* item = reinterpret_cast<const DLGITEMTEMPLATE*>(p);
        p = reinterpret_cast<const WORD*>(item + 1);
        Control c;
        // The id is an unsigned word in the template; through short, 0xFFFF becomes the -1 that
        // the tables use.
        c.id = static_cast<short>(item->id);
        c.x = item->x;
        c.y = item->y;
        c.cx = item->cx;
        c.cy = item->cy;
        c.style = item->style;
        c.cls = nameOrOrdinal(p);
        c.text = nameOrOrdinal(p);
        // The first word is the size in bytes of the data after it: 0 steps over that word alone,
        // 4 over three words.
        p += 1 + *p / sizeof(WORD);  // creation data
        t.controls.push_back(c);
    }
    return t;
}

// What a control must be: the style bits given must all be set (and none of `lacks`).
struct Want {
    int id;
    const char* cls;
    const char* text;
    int x, y, cx, cy;
    DWORD has, lacks;
};

void expectControls(const Template& t, const std::vector<Want>& wants) {
    // Stops here on a different count, since the loop indexes both lists together. ASSERT leaves
    // only this function, not the test that called it.
    ASSERT_EQ(t.controls.size(), wants.size());
    for (size_t i = 0; i < wants.size(); ++i) {
        const Control& c = t.controls[i];
        const Want& w = wants[i];
        SCOPED_TRACE("control " + std::to_string(i) + " (" + w.text + ")");
        EXPECT_EQ(c.id, w.id);
        // Window class names are not case sensitive, so neither is the comparison.
        EXPECT_STRCASEEQ(c.cls.c_str(), w.cls);
        EXPECT_EQ(c.text, w.text);
        EXPECT_EQ(c.x, w.x);
        EXPECT_EQ(c.y, w.y);
        EXPECT_EQ(c.cx, w.cx);
        EXPECT_EQ(c.cy, w.cy);
        // A button's or label's type is a number in the low bits, compared whole.
        DWORD typeMask = 0;
        // Testing bits one by one would not do for the type: BS_AUTOCHECKBOX is 3 and BS_GROUPBOX
        // is 7, so a group box has all the bits of a check box, and BS_PUSHBUTTON is 0 and has
        // none to test. For other classes the mask stays 0 and all of has is tested as bits.
        if (lstrcmpiA(w.cls, "Button") == 0) typeMask = BS_TYPEMASK;
        if (lstrcmpiA(w.cls, "Static") == 0) typeMask = SS_TYPEMASK;
        EXPECT_EQ(c.style & typeMask, w.has & typeMask) << std::hex << c.style;
        EXPECT_EQ(c.style & w.has & ~typeMask, w.has & ~typeMask) << std::hex << c.style;
        EXPECT_EQ(c.style & w.lacks, 0u) << std::hex << c.style;
        EXPECT_TRUE(c.style & WS_VISIBLE);
    }
}

const DWORD Radio = BS_AUTORADIOBUTTON, Check = BS_AUTOCHECKBOX, Push = BS_PUSHBUTTON;
// For the first control of a group: WS_GROUP opens the group, which runs until the next control
// with that bit.
const DWORD Starts = WS_GROUP | WS_TABSTOP;
// UDS_AUTOBUDDY makes the control before it in the template its buddy, so each up-down must come
// directly after its edit field.
const DWORD Spin = UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS;

void expectPage(const Template& t, int cx, int cy) {
    // A missing template ends only this helper; the caller goes on and then fails on the number of
    // controls.
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.cx, cx);
    EXPECT_EQ(t.cy, cy);
    EXPECT_EQ(t.font, "ＭＳ Ｐゴシック");
    EXPECT_EQ(t.points, 9);
    EXPECT_TRUE(t.style & WS_CHILD);
}

TEST(DialogTemplates, QuickAlarm105) {
    const Template t = loadTemplate(105);
    ASSERT_TRUE(t.found);
    EXPECT_EQ(t.caption, "簡易アラーム設定");
    EXPECT_EQ(t.font, "ＭＳ Ｐゴシック");
    EXPECT_EQ(t.points, 9);
    EXPECT_EQ(t.cx, 199);
    EXPECT_EQ(t.cy, 105);
    const DWORD frame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // WS_CAPTION is made of two bits, so the whole mask is compared rather than tested for being
    // non-zero.
    EXPECT_EQ(t.style & frame, frame);
    // 1033 follows 1090 and 1034 follows 1091 because of the automatic buddy; moving a row would
    // tie an up-down to another control. 1020 must lack ES_AUTOHSCROLL, without which an edit
    // field takes no more text than fits its width.
    expectControls(t, {
        {1090, "Edit", "", 20, 7, 30, 12, ES_RIGHT | WS_TABSTOP, 0},
        {1033, UPDOWN_CLASSA, "", 175, 24, 9, 12, Spin, UDS_WRAP},
        {1091, "Edit", "", 68, 7, 30, 12, ES_RIGHT | WS_TABSTOP, 0},
        {1034, UPDOWN_CLASSA, "", 183, 25, 9, 12, Spin, UDS_WRAP},
        {1036, "Button", "停止", 142, 7, 36, 14, Push | WS_TABSTOP, 0},
        {1035, "Edit", "", 16, 41, 145, 12, ES_AUTOHSCROLL | WS_TABSTOP, 0},
        {1006, "Button", "参照", 166, 40, 19, 14, Push | WS_TABSTOP, 0},
        {1020, "Edit", "", 43, 65, 150, 12, WS_TABSTOP, ES_AUTOHSCROLL},
        {IDOK, "Button", "OK", 60, 84, 36, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
        {IDCANCEL, "Button", "キャンセル", 103, 84, 36, 14, Push | WS_TABSTOP, 0},
        {-1, "Static", "秒後に起動", 103, 10, 35, 8, SS_LEFT, WS_TABSTOP},
        {-1, "Button", "アラームファイル", 7, 27, 186, 32, BS_GROUPBOX, WS_TABSTOP},
        {-1, "Static", "メッセージ", 8, 67, 31, 8, 0, WS_TABSTOP},
        {-1, "Static", "分", 54, 9, 8, 8, 0, WS_TABSTOP},
    });
}

TEST(DialogTemplates, DisplayPage106) {
    const Template t = loadTemplate(106);
    expectPage(t, 210, 153);
    // WS_GROUP splits the radio buttons into 1015 to 1017, 1012 to 1014 and 1007 to 1008, and
    // choosing one clears only the others in its group. A horizontal trackbar has no bit of its
    // own, TBS_HORZ being 0, so it is checked by the absence of TBS_VERT.
    expectControls(t, {
        {1015, "Button", "不透明", 34, 20, 37, 10, Radio | Starts, 0},
        {1016, "Button", "半透明", 86, 20, 37, 10, Radio, WS_GROUP},
        {1017, "Button", "透明", 137, 20, 37, 10, Radio, WS_GROUP},
        {1037, "Button", "GDI+使用", 14, 39, 44, 10, Check | Starts, 0},
        {1039, "Static", "透過度", 66, 40, 22, 8, 0, WS_TABSTOP},
        {1038, TRACKBAR_CLASSA, "", 91, 36, 103, 15, TBS_NOTICKS | TBS_BOTH | WS_TABSTOP, TBS_VERT},
        {1012, "Button", "小", 19, 78, 23, 10, Radio | Starts, 0},
        {1013, "Button", "中", 43, 78, 23, 10, Radio, WS_GROUP},
        {1014, "Button", "大", 72, 78, 23, 10, Radio, WS_GROUP},
        {1007, "Button", "12 時間", 119, 76, 36, 13, Radio | Starts, 0},
        {1008, "Button", "24 時間", 161, 76, 36, 13, Radio, WS_GROUP},
        {1011, "Button", "文字", 28, 114, 44, 14, Push | Starts, 0},
        {1010, "Button", "背景", 82, 114, 44, 14, Push | WS_TABSTOP, 0},
        {1018, "Button", "アラーム背景", 136, 114, 44, 14, Push | WS_TABSTOP, 0},
        {-1, "Button", "背景の透過度", 7, 7, 196, 51, BS_GROUPBOX, WS_TABSTOP},
        {-1, "Button", "サイズ", 7, 63, 96, 32, BS_GROUPBOX, WS_TABSTOP},
        {-1, "Button", "時間表示", 107, 63, 96, 32, BS_GROUPBOX, WS_TABSTOP},
        {-1, "Button", "色の設定", 7, 100, 196, 32, BS_GROUPBOX, WS_TABSTOP},
    });
}

TEST(DialogTemplates, GeneralPage108) {
    const Template t = loadTemplate(108);
    expectPage(t, 210, 154);
    // The six radio buttons form one group over two rows, closed by the WS_GROUP of edit field
    // 1005. Ids are unique only within a dialog: 1007 is a radio button on page 106 too, with
    // another meaning.
    expectControls(t, {
        {1004, "Button", "鳴らさない", 34, 20, 46, 10, Radio | Starts, 0},
        {1000, "Button", "60分毎", 91, 20, 37, 10, Radio, WS_GROUP},
        {1001, "Button", "30分毎", 139, 20, 37, 10, Radio, WS_GROUP},
        {1002, "Button", "15分毎", 34, 40, 37, 10, Radio, WS_GROUP},
        {1003, "Button", "10分毎", 91, 40, 37, 10, Radio, WS_GROUP},
        {1007, "Button", "5分毎", 139, 40, 37, 10, Radio, WS_GROUP},
        {1005, "Edit", "", 16, 75, 152, 12, ES_AUTOHSCROLL | Starts, 0},
        {1006, "Button", "参照", 173, 74, 19, 14, Push | WS_TABSTOP, 0},
        {1009, "Button", "常にトップ状態", 13, 108, 59, 10, Check | WS_TABSTOP, 0},
        {1029, "Button", "タスクトレイ登録", 74, 108, 63, 10, Check | WS_TABSTOP, 0},
        {1031, "Button", "時計を表示する", 136, 108, 62, 10, Check | WS_TABSTOP, 0},
        {1030, "Button", "登録する", 166, 129, 31, 14, Push | WS_TABSTOP, 0},
        {-1, "Static", "スタートアップにショートカットを登録するとログオン時に自動的に起動するようになります。", 13,
         127, 148, 20, 0, WS_TABSTOP},
        {-1, "Button", "時報の間隔", 21, 6, 167, 50, BS_GROUPBOX, WS_TABSTOP},
        {-1, "Button", "時報ファイル", 7, 61, 197, 32, BS_GROUPBOX, WS_TABSTOP},
        {-1, "Button", "表示", 6, 95, 197, 27, BS_GROUPBOX, WS_TABSTOP},
    });
}

TEST(DialogTemplates, AboutPage107) {
    const Template t = loadTemplate(107);
    expectPage(t, 210, 154);
    // Guards the two indexed reads below.
    ASSERT_EQ(t.controls.size(), 2u);
    const Control& box = t.controls[0];
    EXPECT_STRCASEEQ(box.cls.c_str(), "Button");
    EXPECT_EQ(box.style & BS_TYPEMASK, static_cast<DWORD>(BS_GROUPBOX));
    EXPECT_EQ(std::vector<int>({box.x, box.y, box.cx, box.cy}), std::vector<int>({18, 32, 170, 69}));
    const Control& label = t.controls[1];
    EXPECT_STRCASEEQ(label.cls.c_str(), "Static");
    EXPECT_EQ(label.style & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));
    EXPECT_EQ(std::vector<int>({label.x, label.y, label.cx, label.cy}), std::vector<int>({26, 57, 159, 39}));
    // Only the first 27 bytes, up to and including the blank line, are compared; the rest of the
    // label is left open. A shorter text fails the comparison without an exception.
    EXPECT_EQ(label.text.substr(0, 27), "Mirvane Ver 2k  2000/5/21\n\n");
}

}  // namespace

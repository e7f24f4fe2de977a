// The real Mirvane.exe with a settings file saved in Unicode (Notepad's
// "Unicode", UTF-16 LE with its mark, and the other marked forms): started
// with the user's values, and its first save keeps the file in its encoding.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"

namespace {

class UnicodeIni : public e2e::ClockTest {};

enum class Form { Utf16Le, Utf16Be, Utf8 };

struct FormCase {
    const char* what;
    Form form;
};
const FormCase Forms[] = {{"UTF-16 LE", Form::Utf16Le}, {"UTF-16 BE", Form::Utf16Be}, {"UTF-8", Form::Utf8}};

// A text as an editor saves it in `form`; `mark` puts the byte-order mark first.
std::string encoded(Form form, const std::wstring& text, bool mark = true) {
    if (form == Form::Utf8) {
        std::string bytes(text.size() * 3 + 1, '\0');
        const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0],
                                          static_cast<int>(bytes.size()), nullptr, nullptr);
        return (mark ? "\xEF\xBB\xBF" : "") + bytes.substr(0, n);
    }
    std::string out = !mark ? "" : form == Form::Utf16Le ? "\xFF\xFE" : "\xFE\xFF";
    for (wchar_t u : text) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out += form == Form::Utf16Le ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

// The file's text back in code page 932 for e2e::profileValue ("?" where 932
// has no code).
std::string asCp932(Form form, const std::string& bytes) {
    std::wstring text;
    if (form == Form::Utf8) {
        text.resize(bytes.size());
        text.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data() + 3, static_cast<int>(bytes.size()) - 3, &text[0],
                                        static_cast<int>(text.size())));
    } else {
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            text += static_cast<wchar_t>(form == Form::Utf16Le ? (b << 8) | a : (a << 8) | b);
        }
    }
    return e2e::toCp932(text);
}

// Notes, a foreign section before and after ours, Japanese everywhere.
const std::wstring Head = L"; \u79c1\u306e\u6642\u8a08\r\n[\u30e1\u30e2]\r\nA=\u8868\u30bd\r\n\r\n[GENERAL]\r\n";
const std::wstring Tail = L"\r\n[LAST]\r\nB=\u6642\u9593\r\n";

// Waits up to `ms` for the file to differ from `before`: the first save.
bool waitForSave(const std::wstring& path, const std::string& before, DWORD ms = 10000) {
    for (DWORD waited = 0; waited < ms; waited += 100) {
        if (e2e::readFile(path) != before) return true;
        Sleep(100);
    }
    return false;
}

TEST_F(UnicodeIni, StartsWithTheValuesAndSavesInTheFilesEncoding) {
    for (const FormCase& c : Forms) {
        SCOPED_TRACE(c.what);
        std::wstring dir = e2e::freshFolder(L"unicode_ini");
        std::wstring path = dir + L"mirvane.ini";
        const std::wstring ours =
            L"X=120\r\nY=80\r\nBACKCOLOR=255\r\nSTRCOLOR=16777215\r\nALPHA=200\r\nEZAMSG=\u6642\u9593\u3067\u3059\r\n";
        const std::string file = encoded(c.form, Head + ours + Tail);
        ASSERT_TRUE(e2e::writeFile(path, file));
        ASSERT_TRUE(start(dir));
        ASSERT_TRUE(waitForSave(path, file));  // the missing keys are added
        EXPECT_EQ(closeAndWait(), 0);

        const std::string saved = e2e::readFile(path);
        const std::string head = encoded(c.form, Head), tail = encoded(c.form, Tail, false);
        ASSERT_GE(saved.size(), head.size() + tail.size());
        EXPECT_EQ(saved.substr(0, head.size()), head) << "the mark and what precedes our keys";
        EXPECT_EQ(saved.substr(saved.size() - tail.size()), tail) << "the section after ours";
        const std::string text = asCp932(c.form, saved);
        const struct {
            const char* key;
            const char* value;
        } values[] = {{"X", "120"}, {"Y", "80"}, {"BACKCOLOR", "255"}, {"STRCOLOR", "16777215"},
                      {"ALPHA", "200"}, {"EZAMSG", "\x8E\x9E\x8A\xD4\x82\xC5\x82\xB7"}, {"SIZE", "2"}};
        for (const auto& v : values) EXPECT_EQ(e2e::profileValue(text, "GENERAL", v.key, "<absent>"), v.value) << v.key;
        // The values stay where they were, each key once.
        EXPECT_NE(saved.find(encoded(c.form, ours, false)), std::string::npos);
    }
}

// A message code page 932 cannot hold (an emoji) leaves the record's message
// empty, and its line in the file as the user wrote it.
TEST_F(UnicodeIni, AValueCodePage932CannotHoldKeepsItsLine) {
    for (const FormCase& c : Forms) {
        SCOPED_TRACE(c.what);
        std::wstring dir = e2e::freshFolder(L"unicode_ini_emoji");
        std::wstring path = dir + L"mirvane.ini";
        const std::wstring line = L"EZAMSG=\u8d77\u304d\u3066\U0001F600\r\n";
        const std::string file = encoded(c.form, Head + L"BACKCOLOR=255\r\n" + line + Tail);
        ASSERT_TRUE(e2e::writeFile(path, file));
        ASSERT_TRUE(start(dir));
        ASSERT_TRUE(waitForSave(path, file));
        EXPECT_EQ(closeAndWait(), 0);

        const std::string saved = e2e::readFile(path);
        EXPECT_NE(saved.find(encoded(c.form, L"BACKCOLOR=255\r\n" + line, false)), std::string::npos);
        EXPECT_EQ(saved.substr(0, 2), file.substr(0, 2));
        EXPECT_EQ(e2e::profileValue(asCp932(c.form, saved), "GENERAL", "TOP", "<absent>"), "1");
    }
}

}  // namespace

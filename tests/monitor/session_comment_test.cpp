/*
 * Table-driven checks of SessionComment. Blanks are trimmed from both ends and the text is then
 * cut to its first fifty characters. An empty result is refused (no value) only when the subfolder
 * option is exactly 1; with any other option value it comes back as an empty string.
 */
#include <gtest/gtest.h>

#include "monitor/session_comment.h"
#include "settings/elm327_info.h"

namespace {

// Concatenates piece times times; a count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(SessionComment, TrimsBlanksCutsFiftyCharactersAndRefusesAnEmptySubfolderName) {
    struct Case {
        const char* what;
        std::string text;
        int subfolder;
        std::optional<std::string> comment;
    };
    // Fifty copies of one multi-byte character, so a cut counted in bytes would land far short of
    // fifty.
    const std::string fifty = Repeat("測", 50);
    const Case cases[] = {
        {"blanks at both ends go", "  run 1  ", 0, "run 1"},
        {"ideographic spaces and tabs stay", "\u3000run\t1\u3000", 1, "\u3000run\t1\u3000"},
        {"ideographic spaces alone are a comment", "\u3000\u3000", 1, "\u3000\u3000"},
        {"empty with the subfolder option on", "", 1, std::nullopt},
        {"blanks only with the subfolder option on", "    ", 1, std::nullopt},
        {"empty with the subfolder option off", "", 0, ""},
        {"blanks only with the subfolder option off", "   ", 0, ""},
        {"an option other than 1 is off", "", 2, ""},
        {"fifty characters stay whole", fifty, 1, fifty},
        {"the fifty-first character goes", fifty + "x", 1, fifty},
        {"characters, not bytes or UTF-16 units", Repeat("\U0001F600", 51), 0, Repeat("\U0001F600", 50)},
        {"trimmed before the cut", "  " + Repeat("a", 50) + "b  ", 0, Repeat("a", 50)},
        {"a cut may end in a blank", Repeat("a", 49) + " b", 0, Repeat("a", 49) + " "},
    };
    // Each case names itself through what, so a failing row is identified in the output.
    for (const Case& c : cases) {
        // A fresh settings object per case keeps one case's subfolder option from reaching the
        // next.
        ELM327_Info device{std::string()};
        device.t_LogSave_subFolder = c.subfolder;
        EXPECT_EQ(SessionComment(c.text, device), c.comment) << c.what;
    }
}

}  // namespace

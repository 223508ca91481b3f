/*
 * Tests the checks that keep characters a Shift_JIS settings file cannot store out of text.
 * AcceptStorableText judges a whole text and shows one critical message box that names the first
 * character it cannot keep. RefuseUnstorableInput hooks a line edit so that any user edit bringing
 * such a character is undone whole, while setText from the program passes. A recorder from the
 * test seams captures each box's prompt, title and style. Refusal builds the prompt these are
 * compared with.
 */
#include "platform/ui/storable_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <functional>

#include "platform/ui/controls.h"
#include "tests/support/seams.h"
#include "tests/support/user_actions.h"

namespace {

const QString kTitle = QStringLiteral("Brivane Ver1.13");

// The expected prompt has two lines joined by CR LF: the character and its code point in
// upper-case hex, then the reason, which names Shift_JIS.
QString Refusal(const QString& character, const QString& code) {
    return QStringLiteral(
               "「%1」（U+%2）は保存できない文字です。\r\n"
               "設定はShift_JISで保存するため、Shift_JISにない文字は使用できません。")
        .arg(character, code);
}

// What the settings files cannot keep is refused with a box that names the character; what they
// keep, the look-alikes of Linux input among it, is taken.
TEST(StorableText, AcceptsWhatCodePage932Keeps) {
    // Größe names ö, its first character that cannot be kept. 😀 is named by its full code point,
    // 1F600, not by its UTF-16 halves. A combining accent counts as its own character. Full-width
    // letters, half-width katakana, 〜, −, ± and ℃ are all kept. An empty text is accepted.
    const struct {
        QString text;
        QString refusal;  // empty: accepted
    } cases[] = {
        {QStringLiteral("/home/jörg/Messungen"), Refusal(QStringLiteral("ö"), "00F6")},
        {QStringLiteral("Größe"), Refusal(QStringLiteral("ö"), "00F6")},
        {QStringLiteral("温度😀"), Refusal(QStringLiteral("😀"), "1F600")},
        {QStringLiteral("e\u0301"), Refusal(QStringLiteral("\u0301"), "0301")},
        {QStringLiteral("ＣＡＮログ 〜 −5 ±5℃ ｶﾀｶﾅ ?"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A new recorder for each case, so its count holds only this case's calls.
        testsupport::MessageBoxes boxes;
        EXPECT_EQ(ui::AcceptStorableText(c.text, kTitle), c.refusal.isEmpty());
        // Asserting the count first keeps calls[0] from being read when no box was shown.
        ASSERT_EQ(boxes.calls.size(), c.refusal.isEmpty() ? 0u : 1u);
        if (c.refusal.isEmpty()) continue;
        EXPECT_EQ(boxes.calls[0].prompt, c.refusal);
        EXPECT_EQ(boxes.calls[0].style, win::vbCritical);
        EXPECT_EQ(boxes.calls[0].title, kTitle);
    }
}

// Every way a user puts text into a box is refused whole when it brings such a character, and the
// box keeps its text; the box's own length limit still holds. A text the program sets is its own.
TEST(StorableText, ABoxRefusesEveryEditThatBringsSuchACharacter) {
    // An input-method commit carries the text as one committed string and not as key presses, so
    // it tests a separate route into the box.
    const auto commit = [](QLineEdit& box, const QString& text) {
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QApplication::sendEvent(&box, &composed);
    };
    // The paste goes through the system clipboard.
    const auto paste = [](QLineEdit& box, const QString& text) {
        QApplication::clipboard()->setText(text);
        box.paste();
    };
    // A refused edit leaves "Gr" exactly as it was; for the pasted oße the box names ß, and the o
    // that came with it is dropped too. Typing eight letters under a limit of 6 keeps four,
    // Grabcd, with no message. setText passes Größe unchecked.
    const struct {
        const char* name;
        std::function<void(QLineEdit&)> edit;
        QString text;
        QString refusal;  // empty: no box
    } cases[] = {
        {"typed", [](QLineEdit& box) { testsupport::Type(&box, QStringLiteral("ö")); }, "Gr",
         Refusal(QStringLiteral("ö"), "00F6")},
        {"typed look-alike", [](QLineEdit& box) { testsupport::Type(&box, QStringLiteral("〜")); },
         QStringLiteral("Gr〜"), QString()},
        {"pasted", [&](QLineEdit& box) { paste(box, QStringLiteral("oße")); }, "Gr",
         Refusal(QStringLiteral("ß"), "00DF")},
        {"pasted Japanese", [&](QLineEdit& box) { paste(box, QStringLiteral("温度")); }, QStringLiteral("Gr温度"),
         QString()},
        {"composed", [&](QLineEdit& box) { commit(box, QStringLiteral("😀")); }, "Gr",
         Refusal(QStringLiteral("😀"), "1F600")},
        {"composed Japanese", [&](QLineEdit& box) { commit(box, QStringLiteral("温度")); }, QStringLiteral("Gr温度"),
         QString()},
        {"dropped", [](QLineEdit& box) { testsupport::DropText(&box, QStringLiteral("é")); }, "Gr",
         Refusal(QStringLiteral("é"), "00E9")},
        {"too long", [](QLineEdit& box) { testsupport::Type(&box, QStringLiteral("abcdefgh")); }, "Grabcd", QString()},
        {"set by the program", [](QLineEdit& box) { box.setText(QStringLiteral("Größe")); }, QStringLiteral("Größe"),
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::MessageBoxes boxes;
        QLineEdit box;
        // Every case starts from the same box: a limit of six characters, the text "Gr", and the
        // cursor at its end, so accepted edits append.
        ui::SetMaxLength(&box, 6);
        ui::RefuseUnstorableInput(&box, kTitle);
        box.setText("Gr");
        box.end(false);
        c.edit(box);
        // Lets any queued work the edit started run before the text is compared.
        QApplication::processEvents();
        EXPECT_EQ(box.text(), c.text);
        ASSERT_EQ(boxes.calls.size(), c.refusal.isEmpty() ? 0u : 1u);
        if (c.refusal.isEmpty()) continue;
        EXPECT_EQ(boxes.calls[0].prompt, c.refusal);
        EXPECT_EQ(boxes.calls[0].title, kTitle);
    }
}

}  // namespace

#pragma once
#include <gtest/gtest.h>

#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/win/message_box.h"
#include "settings/elm327_info.h"
#include "tests/support/seams.h"

namespace windowtest {

// A fresh settings object per test; any message box fails the test (these windows show none).
class WindowTest : public ::testing::Test {
protected:
    ELM327_Info device{std::string("/nonexistent/program")};
    testsupport::MessageBoxHandler no_boxes{[](const win::MessageBoxCall& call) {
        ADD_FAILURE() << "unexpected message box: " << call.prompt.toStdString();
        return static_cast<int>(win::vbOK);
    }};
};

// A control by its name, failing the test when the window has none of that name and type.
template <typename Control>
Control* Find(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

struct Place {
    const char* name;
    QRect pixels;
};

inline void ExpectPlaces(const QWidget& window, const std::vector<Place>& places) {
    for (const Place& place : places) {
        const QWidget* control = Find<QWidget>(window, place.name);
        if (control != nullptr) {
            EXPECT_EQ(control->geometry(), place.pixels) << place.name;
        }
    }
}

}  // namespace windowtest

#pragma once
// Drives the built program from a script on a virtual X server (xvfb-run, a 1024 x 768 screen, or
// one that the script starts and ends itself), the program with a runtime folder of its own and its
// CAN bus from a description of the test's own.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <string>

#include "tests/support/program_folder.h"

namespace testsupport {

// Runs command, in the test's environment with `variables` (NAME=VALUE) added, and answers what it
// wrote; the test fails when it does not end normally with status 0 within two minutes.
inline std::string RunScreenScript(const ProgramFolder& folder, const std::filesystem::path& bus,
                                   const QStringList& command, const QStringList& variables) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : variables) env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.Runtime().string()));
    env.insert("BRIVANE_CANBUS", QString::fromStdString(bus.string()));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(command.front(), command.mid(1));
    EXPECT_TRUE(run.waitForStarted(10000));
    EXPECT_TRUE(run.waitForFinished(120000));
    const std::string output = run.readAll().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(run.exitCode(), 0) << output;
    return output;
}

// Runs script with arguments under xvfb-run.
inline std::string RunOnVirtualScreen(const ProgramFolder& folder, const std::filesystem::path& bus,
                                      const QString& script, const QStringList& arguments,
                                      const QStringList& variables = {}) {
    return RunScreenScript(folder, bus,
                           QStringList{"xvfb-run", "-a", "-s", "-screen 0 1024x768x24", script} + arguments, variables);
}

// Runs script with arguments; it starts the X server itself (start_display of monitor_road.sh), so
// that it can take it away from the program.
inline std::string RunWithItsOwnScreen(const ProgramFolder& folder, const std::filesystem::path& bus,
                                       const QString& script, const QStringList& arguments,
                                       const QStringList& variables = {}) {
    return RunScreenScript(folder, bus, QStringList{script} + arguments, variables);
}

}  // namespace testsupport

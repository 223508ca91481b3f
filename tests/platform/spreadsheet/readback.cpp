/*
 * Runs the Python reader script for a saved workbook's kind and parses its JSON output, with gtest
 * helpers that compare one cell's format and print JSON values in failure messages.
 */
#include "readback.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>
#include <fstream>

std::string FileKind(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that is short or cannot be opened leaves zeros here, so it cannot match the four-byte
    // signature.
    char head[4] = {};
    in.read(head, 4);
    if (std::string(head, 4) == std::string("\xD0\xCF\x11\xE0", 4)) return "xls";
    if (std::string(head, 2) == "PK") return "xlsx";
    return "other";
}

QJsonObject ReadBack(const std::string& path, int detailRows) {
    const std::string script = std::string(BRIVANE_SOURCE_DIR) + "/tests/platform/spreadsheet/read_" +
                               (FileKind(path) == "xlsx" ? "xlsx" : "xls") + ".py";
    const std::string command =
        std::string(DEBIAN_PYTHON) + " '" + script + "' '" + path + "' " + std::to_string(detailRows);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    char chunk[65536];
    // Reads all output to end of stream before pclose, which then waits for the script to exit.
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
    const int status = pclose(pipe);
    // A failed run or unparsable output is recorded as a test failure, and the caller still gets
    // the object, which is empty when the JSON is not an object.
    EXPECT_EQ(status, 0) << command;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(output), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json.object();
}

void ExpectFormat(const QJsonObject& read, const std::string& cell, const CellFormat& f) {
    SCOPED_TRACE(cell);
    const QJsonObject got = read["formats"].toObject()[QString::fromStdString(cell)].toObject();
    // ASSERT_FALSE returns from this function only, so the caller's later checks still run.
    ASSERT_FALSE(got.isEmpty()) << "the reader gave no such cell";
    EXPECT_EQ(got["font"].toDouble(), f.font);
    EXPECT_EQ(got["fill"], f.fill ? QJsonValue(f.fill) : QJsonValue(QJsonValue::Null));
    // The reader gives four border values, one per side; CellFormat holds one value for all four.
    EXPECT_EQ(got["borders"], (QJsonArray{f.borders, f.borders, f.borders, f.borders}));
    EXPECT_EQ(got["align"].toString().toStdString(), f.align);
    EXPECT_EQ(got["text_format"].toBool(), f.textFormat);
}

void PrintTo(const QJsonValue& value, std::ostream* out) {
    // Wrapped in an array because QJsonDocument serializes only arrays and objects, so scalars
    // print too.
    QJsonArray wrapper{value};
    *out << QJsonDocument(wrapper).toJson(QJsonDocument::Compact).toStdString();
}

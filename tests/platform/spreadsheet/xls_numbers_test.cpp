#include <gtest/gtest.h>

#include <QJsonArray>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/spreadsheet/excel.h"
#include "platform/spreadsheet/rk_number.h"
#include "readback.h"
#include "tests/support/temp_folder.h"

namespace {

using excel::detail::biff::RkNumber;

// How an .xls cell stores a number: one of the four RK forms, or a full NUMBER record.
enum class Stored { Integer, Integer100, Double, Double100, Number };

struct NumberCase {
    double value;
    Stored stored;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

const NumberCase kCases[] = {
    {0, Stored::Integer},
    {1, Stored::Integer},
    {-1, Stored::Integer},
    {536870911, Stored::Integer},   // 2^29 - 1
    {-536870912, Stored::Integer},  // -2^29
    {536870912, Stored::Double},    // 2^29: past the integers, but a short double
    {-536870913, Stored::Number},
    {536870911.5, Stored::Number},
    {0.5, Stored::Double},
    {-40.5, Stored::Double},
    {std::ldexp(1.0, -1000), Stored::Double},
    {105.47, Stored::Integer100},
    {0.07, Stored::Integer100},  // 0.07 * 100 is not exactly 7
    {0.1, Stored::Integer100},
    {-12345.6, Stored::Integer100},
    {5368709.11, Stored::Integer100},   // 536870911 hundredths
    {-5368709.12, Stored::Integer100},  // -536870912 hundredths
    {5368709.12, Stored::Double100},    // 536870912 hundredths: a short double
    {12.345, Stored::Double100},        // three decimals, yet 1234.5 is a short double
    {12.346, Stored::Number},
    {1.0 / 3, Stored::Number},
    {1e15, Stored::Number},
    {1.5e-06, Stored::Number},
    {-0.0, Stored::Number},  // the integer form would read back as +0
    {std::numeric_limits<double>::quiet_NaN(), Stored::Number},
    {kInf, Stored::Number},
    {-kInf, Stored::Number},
};

uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

TEST(XlsNumbers, ShortFormOnlyWhereItReadsBackExactly) {
    for (const NumberCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.value << " bits " << std::hex << Bits(c.value));
        const auto rk = RkNumber(c.value);
        ASSERT_EQ(rk.has_value(), c.stored != Stored::Number);
        if (!rk) continue;
        const bool integer = *rk & 2;
        const bool times100 = *rk & 1;
        EXPECT_EQ(integer, c.stored == Stored::Integer || c.stored == Stored::Integer100);
        EXPECT_EQ(times100, c.stored == Stored::Integer100 || c.stored == Stored::Double100);
    }
}

// Every number a cell can hold comes back from xlrd bit for bit: each alone in a row (RK or
// NUMBER), and all side by side in one row, where runs of short forms share MULRK records
// between full NUMBER records and a text.
TEST(XlsNumbers, ReadBackBitForBit) {
    const testsupport::TempFolder dir("xls_numbers");
    auto app = excel::CreateObject("Excel.Application");
    app->Workbooks().Add();
    auto sheet = app->ActiveSheet();
    std::vector<double> values;
    for (const NumberCase& c : kCases) {
        if (std::isfinite(c.value) && !(c.value == 0 && std::signbit(c.value))) values.push_back(c.value);
    }
    const int count = static_cast<int>(values.size());
    for (int i = 0; i < count; ++i) {
        sheet->Cells(i + 1, 1).Value = values[i];
        sheet->Cells(count + 2, i + 1).Value = values[i];
        sheet->Cells(count + 3, i + 1).Value = values[count - 1 - i];
    }
    sheet->Cells(count + 3, count / 2).Value = "text";
    const std::string path = dir.Path("numbers.xls");
    app->ActiveWorkbook()->SaveAs(path, excel::xlExcel8);

    const QJsonObject cells = ReadBack(path, count + 3)["cells"].toObject();
    ASSERT_LE(count, 26) << "the cells are named with one letter";
    const auto name = [](int row, int column) { return QString("%1%2").arg(QChar('A' + column - 1)).arg(row); };
    const auto expectCell = [&](int row, int column, double value) {
        const QJsonArray cell = cells[name(row, column)].toArray();
        SCOPED_TRACE(name(row, column).toStdString());
        ASSERT_EQ(cell[0], "number");
        EXPECT_EQ(Bits(cell[1].toDouble()), Bits(value)) << cell[1].toDouble() << " for " << value;
    };
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(values[i]);
        expectCell(i + 1, 1, values[i]);
        expectCell(count + 2, i + 1, values[i]);
        if (i + 1 != count / 2) expectCell(count + 3, i + 1, values[count - 1 - i]);
    }
    EXPECT_EQ(cells[name(count + 3, count / 2)], (QJsonArray{"text", "text"}));
}

}  // namespace

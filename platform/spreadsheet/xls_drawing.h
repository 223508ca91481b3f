#pragma once
#include <string>
#include <vector>

#include "platform/spreadsheet/byte_buffer.h"
#include "platform/spreadsheet/sheet_data.h"

namespace excel::detail {

// The drawing layer of a sheet in the older format: the auto filter's drop-down buttons and
// the boxes of cell notes are drawing shapes, each tied to an object record.
class XlsDrawing {
public:
    explicit XlsDrawing(const SheetData& sheet);

    // The workbook's drawing group (MSODRAWINGGROUP); nothing when the sheet draws nothing.
    void WriteGroup(ByteBuffer& stream) const;
    // The sheet's shapes with their object and text records, then the NOTE records.
    void WriteObjects(ByteBuffer& stream) const;

private:
    struct Shape {
        bool note;
        int32_t row;
        int32_t column;
        const std::string* text;  // notes only
    };

    ByteBuffer ShapeContainer(const Shape& shape, uint32_t shapeId) const;

    std::vector<Shape> shapes_;
};

}  // namespace excel::detail

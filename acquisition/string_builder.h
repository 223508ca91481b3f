#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Collects a long text (bytes) from many small pieces; the storage grows as needed
// and AllClear gives it back, so a builder emptied after each log file starts small.
class StringBuilder {
public:
    void AllClear();
    const std::string& Text() const { return mBuffer; }
    void Append(std::string_view AppendString) { mBuffer.append(AppendString); }
    std::int32_t mTextLength() const { return static_cast<std::int32_t>(mBuffer.size()); }

private:
    std::string mBuffer;
};

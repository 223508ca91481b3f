/*
 * Wraps a QFile held through a unique_ptr, so the header only forward-declares QFile; reads fill a
 * std::string in place.
 */
#include "platform/win/binary_file.h"

#include <QFile>

namespace win {

BinaryFile::BinaryFile() : file_(std::make_unique<QFile>()) {}

BinaryFile::~BinaryFile() = default;

bool BinaryFile::OpenForReading(const std::string& path) {
    file_->setFileName(QString::fromStdString(path));
    return file_->open(QIODevice::ReadOnly);
}

bool BinaryFile::Read(size_t n, std::string& out) {
    // out is first sized for n bytes, then shrunk to the count actually read, so a short read at
    // the end holds only real bytes.
    out.resize(n);
    const qint64 got = file_->read(out.data(), static_cast<qint64>(n));
    if (got < 0) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(got));
    return true;
}

bool BinaryFile::Close() {
    const bool flushed = !file_->isOpen() || file_->flush();
    file_->close();
    return flushed && file_->error() == QFileDevice::NoError;
}

}  // namespace win

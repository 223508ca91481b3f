/*
 * Writes a one-stream uncompressed video AVI file behind Windows-style AVI calls; an AviFile holds
 * the open file and is counted by both the caller's file handle and its AviStream. AVIFileOpenA
 * writes the RIFF header, AVIStreamSetFormat writes hdrl and opens the movi list, and
 * AVIStreamWrite appends '00db' chunks while keeping their index entries in memory. The last
 * release runs Finish, which writes idx1 and fills in the lengths left as 0 at the file offsets
 * WriteHeaders remembered. The calls must come in that order, after AVIFileInit.
 */
#include "platform/avi/avi.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace avi {

namespace {

// AVIFileInit calls not yet matched by AVIFileExit; AVIFileOpenA refuses to open while this is
// zero.
int g_init_count = 0;

constexpr DWORD AVIF_HASINDEX = 0x10;
constexpr int64_t kIndexEntryBytes = 16;
constexpr int64_t kChunkHeaderBytes = 8;

// RIFF chunk data is word-aligned: an odd size takes one pad byte, e.g. 1001 becomes 1002.
int64_t Padded(int64_t size) { return size + (size & 1); }

// Little-endian bytes of the headers, with the places of the fields that closing fills in.
class Bytes {
public:
    void U16(uint32_t v) { Raw(v, 2); }
    void U32(uint32_t v) { Raw(v, 4); }
    void Tag(DWORD fourcc) { U32(fourcc); }
    void Data(const void* data, size_t size) { text_.append(static_cast<const char*>(data), size); }
    void Pad() {
        if (text_.size() & 1) text_.push_back('\0');
    }
    int64_t size() const { return static_cast<int64_t>(text_.size()); }
    const std::string& text() const { return text_; }
    // A list or chunk header whose size is filled in by End.
    int64_t Begin(const char* tag, const char* list_type = nullptr) {
        Tag(MakeFourCC(tag[0], tag[1], tag[2], tag[3]));
        // Returns the buffer offset of the size field, not of the tag; End and the remembered
        // offsets in WriteHeaders rely on that.
        const int64_t at = size();
        U32(0);
        if (list_type != nullptr) Tag(MakeFourCC(list_type[0], list_type[1], list_type[2], list_type[3]));
        return at;
    }
    void End(int64_t size_at) {
        // The size counts everything after the size field, the list type included: a chunk begun
        // at 0 (size field at 4) and ended at buffer size 64 gets 56.
        const auto size = static_cast<uint32_t>(this->size() - size_at - 4);
        std::memcpy(&text_[static_cast<size_t>(size_at)], Le(size).data(), 4);
    }

    static std::string Le(uint32_t v) {
        std::string out(4, '\0');
        for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    }

private:
    void Raw(uint32_t v, int count) {
        for (int i = 0; i < count; ++i) text_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::string text_;
};

uint32_t ReadU32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// strh keeps the frame rectangle in 16-bit fields, so each coordinate is clamped, e.g. 40000
// becomes 32767.
uint16_t Short(int32_t v) {
    return static_cast<uint16_t>(
        std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

struct IndexEntry {
    uint32_t offset;  // from the "movi" tag
    uint32_t size;
    DWORD flags;
};

// Why a call answered result; error is the system's error number of a file error.
os::Status Why(HRESULT result, int error) {
    switch (result) {
        case AVIERR_OK: return {};
        case AVIERR_FILEOPEN:
        // A zero error number falls back to EIO, so the status still carries one.
        case AVIERR_FILEWRITE: return os::Status::Error(error != 0 ? error : EIO);
        case AVIERR_UNSUPPORTED: return os::Status::Failure("not supported");
        case AVIERR_BADFORMAT: return os::Status::Failure("no frame format set");
        case AVIERR_BADFLAGS: return os::Status::Failure("not opened for creating and writing");
        case AVIERR_BADPARAM: return os::Status::Failure("bad parameter");
        case AVIERR_BADSIZE: return os::Status::Failure("the file would reach 2 GiB");
        default: return os::Status::Failure("the AVI library is not in use");
    }
}

// Answers result, telling status (when given) why.
HRESULT Answer(HRESULT result, os::Status* status, int error = 0) {
    if (status != nullptr) *status = Why(result, error);
    return result;
}

}  // namespace

// The open file's state: the header field offsets remembered by WriteHeaders, the append position
// end_, and the frame index kept in memory until Finish writes it.
class AviFile {
public:
    explicit AviFile(std::FILE* fp) : fp_(fp) {}

    // One reference for the caller's file handle; AVIFileCreateStream adds one for the stream.
    ULONG refs = 1;
    bool has_stream = false;
    AVISTREAMINFOA info;
    // Set only after the headers were written whole; Finish writes the index and final lengths
    // only when it is set.
    bool has_format = false;
    std::vector<IndexEntry> index;
    uint32_t largest_frame = 0;

    // Absolute seek, then write; with the stream unbuffered, a short write fails here rather than
    // at a later flush.
    bool WriteAt(int64_t at, const std::string& bytes) {
        return fseeko(fp_, at, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, bytes.size(), fp_) == bytes.size();
    }

    bool Start() { return WriteAt(0, "RIFF" + Bytes::Le(4) + "AVI "); }

    bool WriteHeaders(const std::string& format) {
        Bytes b;
        // Buffer offsets start at the byte after the 12-byte RIFF header, so each remembered field
        // offset adds kHeaderStart to become a file offset.
        const int64_t hdrl = b.Begin("LIST", "hdrl");
        const int64_t avih = b.Begin("avih");
        // Microseconds per frame, e.g. scale 1 and rate 30 give 33333.
        b.U32(info.dwRate == 0 ? 0 : static_cast<uint32_t>(1'000'000ull * info.dwScale / info.dwRate));
        avih_max_bytes_per_sec_ = kHeaderStart + b.size();
        b.U32(0);
        b.U32(0);  // padding granularity
        b.U32(AVIF_HASINDEX);
        avih_total_frames_ = kHeaderStart + b.size();
        b.U32(0);
        b.U32(0);  // initial frames
        b.U32(1);  // streams
        avih_suggested_buffer_ = kHeaderStart + b.size();
        b.U32(0);
        // Width and height come from the bitmap header at offsets 4 and 8; a negative height
        // (top-down rows) is written as its magnitude.
        b.U32(ReadU32(format, 4));  // width
        const auto height = static_cast<int32_t>(ReadU32(format, 8));
        b.U32(static_cast<uint32_t>(height < 0 ? -int64_t{height} : height));
        for (int i = 0; i < 4; ++i) b.U32(0);
        b.End(avih);

        const int64_t strl = b.Begin("LIST", "strl");
        const int64_t strh = b.Begin("strh");
        b.Tag(info.fccType);
        b.Tag(info.fccHandler);
        b.U32(info.dwFlags);
        b.U16(info.wPriority);
        b.U16(info.wLanguage);
        b.U32(info.dwInitialFrames);
        b.U32(info.dwScale);
        b.U32(info.dwRate);
        b.U32(info.dwStart);
        strh_length_ = kHeaderStart + b.size();
        b.U32(0);
        strh_suggested_buffer_ = kHeaderStart + b.size();
        b.U32(0);
        b.U32(info.dwQuality);
        b.U32(info.dwSampleSize);
        b.U16(Short(info.rcFrame.left));
        b.U16(Short(info.rcFrame.top));
        b.U16(Short(info.rcFrame.right));
        b.U16(Short(info.rcFrame.bottom));
        b.End(strh);
        const int64_t strf = b.Begin("strf");
        b.Data(format.data(), format.size());
        b.End(strf);
        b.Pad();
        // Bounded to 63 characters, so a name without a terminating NUL is still cut inside
        // szName; an empty name leaves out the strn chunk.
        const size_t name_length = strnlen(info.szName, sizeof info.szName - 1);
        if (name_length > 0) {
            const int64_t strn = b.Begin("strn");
            b.Data(info.szName, name_length);
            b.Data("", 1);
            b.End(strn);
            b.Pad();
        }
        b.End(strl);
        b.End(hdrl);
        // The movi list stays open with size 0 until Finish; index offsets count from its 'movi'
        // tag, so the first frame's offset is 4.
        movi_list_size_ = kHeaderStart + b.Begin("LIST", "movi");
        movi_tag_ = movi_list_size_ + 4;
        end_ = kHeaderStart + b.size();
        return WriteAt(kHeaderStart, b.text());
    }

    // The file's size when closed with one more frame of sample_bytes.
    int64_t SizeWith(int64_t sample_bytes) const {
        // Counts the index entries with the new frame included, e.g. end_ 2000, 9 frames written
        // and 1001 bytes: 2000+8+1002+8+10*16 = 3178.
        const int64_t frames = static_cast<int64_t>(index.size()) + 1;
        return end_ + kChunkHeaderBytes + Padded(sample_bytes) + kChunkHeaderBytes + frames * kIndexEntryBytes;
    }

    bool AppendFrame(const void* data, uint32_t size, DWORD flags) {
        Bytes chunk;
        chunk.Tag(MakeFourCC('0', '0', 'd', 'b'));
        chunk.U32(size);
        chunk.Data(data, size);
        chunk.Pad();
        // A frame that cannot be written whole is left out: the next one starts where it would have.
        if (!WriteAt(end_, chunk.text())) return false;
        index.push_back({static_cast<uint32_t>(end_ - movi_tag_), size, flags});
        largest_frame = std::max(largest_frame, size);
        end_ += chunk.size();
        return true;
    }

    // Writes the index, puts the final lengths into the headers and closes the file. Fails with the
    // first failure when not all of it could be written (a full disk).
    os::Status Finish() {
        int first_error = 0;
        // Keeps only the first failing step's errno (EIO when errno is 0) and carries on, so the
        // later lengths and the close are still tried.
        const auto check = [&first_error](bool done) {
            if (!done && first_error == 0) first_error = errno != 0 ? errno : EIO;
        };
        // Without a format no index or lengths are written; only the truncation and the RIFF size
        // below apply.
        if (has_format) {
            Bytes idx1;
            const int64_t at = idx1.Begin("idx1");
            for (const IndexEntry& e : index) {
                idx1.Tag(MakeFourCC('0', '0', 'd', 'b'));
                idx1.U32(e.flags);
                idx1.U32(e.offset);
                idx1.U32(e.size);
            }
            idx1.End(at);
            const auto frames = static_cast<uint32_t>(index.size());
            const uint64_t per_second =
                info.dwScale == 0 ? 0 : (uint64_t{largest_frame} * info.dwRate + info.dwScale - 1) / info.dwScale;
            check(WriteAt(end_, idx1.text()));
            // Taken before end_ takes in the index, so the movi list ends at the last frame and
            // idx1 follows it as a sibling.
            check(WriteAt(movi_list_size_, Bytes::Le(static_cast<uint32_t>(end_ - movi_list_size_ - 4))));
            check(WriteAt(avih_max_bytes_per_sec_,
                          Bytes::Le(static_cast<uint32_t>(std::min<uint64_t>(per_second, UINT32_MAX)))));
            check(WriteAt(avih_total_frames_, Bytes::Le(frames)));
            check(WriteAt(avih_suggested_buffer_, Bytes::Le(largest_frame)));
            check(WriteAt(strh_length_, Bytes::Le(frames)));
            check(WriteAt(strh_suggested_buffer_, Bytes::Le(largest_frame)));
            end_ += idx1.size();
        }
        // Drops what a frame that failed half-way may have left behind the end.
        check(std::fflush(fp_) == 0);
        // Flushed first so nothing pending lands after the cut; never below 12 bytes, which keeps
        // the RIFF header.
        check(ftruncate(fileno(fp_), std::max<int64_t>(end_, kHeaderStart)) == 0);
        // The RIFF size is the file size minus the 8 bytes of 'RIFF' and the size field itself.
        check(WriteAt(4, Bytes::Le(static_cast<uint32_t>(std::max<int64_t>(end_, kHeaderStart) - 8))));
        // fp_ is closed whatever failed before, so the object must be deleted right after, as
        // AVIFileRelease and AVIFileOpenA do.
        check(std::fclose(fp_) == 0);
        return first_error == 0 ? os::Status() : os::Status::Error(first_error);
    }

private:
    static constexpr int64_t kHeaderStart = 12;

    std::FILE* fp_;
    int64_t end_ = kHeaderStart;
    int64_t movi_list_size_ = 0;
    int64_t movi_tag_ = 0;
    int64_t avih_max_bytes_per_sec_ = 0;
    int64_t avih_total_frames_ = 0;
    int64_t avih_suggested_buffer_ = 0;
    int64_t strh_length_ = 0;
    int64_t strh_suggested_buffer_ = 0;
};

class AviStream {
public:
    explicit AviStream(AviFile* owner) : file(owner) {}
    AviFile* file;
    ULONG refs = 1;
};

void AVIFileInit() { ++g_init_count; }

void AVIFileExit() {
    if (g_init_count > 0) --g_init_count;
}

HRESULT AVIFileOpenA(PAVIFILE* file, const char* path, UINT mode, const void*, os::Status* status) {
    if (file == nullptr) return Answer(AVIERR_BADPARAM, status);
    *file = nullptr;
    if (g_init_count == 0) return Answer(AVIERR_ERROR, status);
    if (path == nullptr) return Answer(AVIERR_BADPARAM, status);
    if ((mode & (OF_WRITE | OF_CREATE)) != (OF_WRITE | OF_CREATE)) return Answer(AVIERR_BADFLAGS, status);
    // The 'x' mode fails when the file exists, as OF_CREATE_NEW_ONLY asks; otherwise an existing
    // file is emptied.
    std::FILE* fp = std::fopen(path, (mode & OF_CREATE_NEW_ONLY) ? "w+bx" : "w+b");
    if (fp == nullptr) return Answer(AVIERR_FILEOPEN, status, errno);
    // Unbuffered, so that the call whose bytes do not fit (a full disk) is the one that fails,
    // and nothing of a failed frame waits in a buffer to be written later.
    std::setvbuf(fp, nullptr, _IONBF, 0);
    auto* opened = new AviFile(fp);
    if (!opened->Start()) {
        const int error = errno;
        static_cast<void>(opened->Finish());  // the file is refused either way
        delete opened;
        return Answer(AVIERR_FILEWRITE, status, error);
    }
    *file = opened;
    return Answer(AVIERR_OK, status);
}

HRESULT AVIFileCreateStream(PAVIFILE file, PAVISTREAM* stream, const AVISTREAMINFOA* info) {
    if (stream == nullptr) return AVIERR_BADPARAM;
    *stream = nullptr;
    if (file == nullptr || info == nullptr || info->dwRate == 0 || info->dwScale == 0) return AVIERR_BADPARAM;
    if (file->has_stream || info->fccType != streamtypeVIDEO) return AVIERR_UNSUPPORTED;
    file->has_stream = true;
    file->info = *info;
    // The stream's reference keeps the file alive after the caller releases its file handle.
    ++file->refs;
    *stream = new AviStream(file);
    return AVIERR_OK;
}

HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, const void* format, LONG size, os::Status* status) {
    if (stream == nullptr || format == nullptr || position != 0 || size < 40) return Answer(AVIERR_BADPARAM, status);
    AviFile& file = *stream->file;
    // Headers go out once; has_format stays false when WriteHeaders fails, so a later call may
    // write them again from offset 12.
    if (file.has_format) return Answer(AVIERR_UNSUPPORTED, status);
    if (!file.WriteHeaders(std::string(static_cast<const char*>(format), static_cast<size_t>(size))))
        return Answer(AVIERR_FILEWRITE, status, errno);
    file.has_format = true;
    return Answer(AVIERR_OK, status);
}

HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, const void* buffer, LONG size, DWORD flags,
                       LONG* samples_written, LONG* bytes_written, os::Status* status) {
    if (samples_written != nullptr) *samples_written = 0;
    if (bytes_written != nullptr) *bytes_written = 0;
    if (stream == nullptr || samples != 1 || size < 0 || (buffer == nullptr && size > 0))
        return Answer(AVIERR_BADPARAM, status);
    AviFile& file = *stream->file;
    if (!file.has_format) return Answer(AVIERR_BADFORMAT, status);
    // Only a start below the frames already written is refused; any higher start simply appends,
    // e.g. start 7 after 5 frames becomes frame 5.
    if (start < static_cast<int64_t>(file.index.size())) return Answer(AVIERR_BADPARAM, status);
    // Checked before writing, so a refused frame leaves the file unchanged and the caller can
    // start a new file.
    if (file.SizeWith(size) > kMaxFileBytes) return Answer(AVIERR_BADSIZE, status);
    if (!file.AppendFrame(buffer, static_cast<uint32_t>(size), flags)) return Answer(AVIERR_FILEWRITE, status, errno);
    if (samples_written != nullptr) *samples_written = 1;
    if (bytes_written != nullptr) *bytes_written = size;
    return Answer(AVIERR_OK, status);
}

ULONG AVIFileRelease(PAVIFILE file, os::Status* finished) {
    if (finished != nullptr) *finished = os::Status();
    if (file == nullptr) return 0;
    if (--file->refs > 0) return file->refs;
    // The last reference finishes and frees the file; the handle must not be used after this.
    os::Status whole = file->Finish();
    delete file;
    if (finished != nullptr) *finished = std::move(whole);
    return 0;
}

ULONG AVIStreamRelease(PAVISTREAM stream, os::Status* finished) {
    if (finished != nullptr) *finished = os::Status();
    if (stream == nullptr) return 0;
    if (--stream->refs > 0) return stream->refs;
    // Taken before the stream is deleted; dropping the stream's reference then finishes the file
    // when the caller's file handle is already released.
    AviFile* file = stream->file;
    delete stream;
    AVIFileRelease(file, finished);
    return 0;
}

int64_t ProjectedFileSize(PAVISTREAM stream, LONG sample_bytes) {
    if (stream == nullptr) return 0;
    return stream->file->SizeWith(sample_bytes);
}

}  // namespace avi

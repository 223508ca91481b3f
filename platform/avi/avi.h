#pragma once
#include <cstdint>

#include "platform/os/status.h"

// The calls of the Windows AVI file library that the video recorder uses, writing one uncompressed
// video stream to an AVI (RIFF) file: headers are written as soon as the frame format is set, with
// provisional lengths, each frame is appended as a key frame, and the last release writes the index
// (offsets counted from the "movi" tag) and puts the final lengths into the headers.
// Everything runs on one thread.
//
// Not in the Windows calls: the calls that create, write or finish the file take a last argument
// `status` which, when given, receives how the call went: success with AVIERR_OK, else why it
// failed (for AVIERR_FILEOPEN and AVIERR_FILEWRITE the system's words, such as a full disk's).
namespace avi {

using HRESULT = int32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using UINT = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;

constexpr DWORD MakeFourCC(char a, char b, char c, char d) {
    return static_cast<DWORD>(static_cast<uint8_t>(a)) | (static_cast<DWORD>(static_cast<uint8_t>(b)) << 8) |
           (static_cast<DWORD>(static_cast<uint8_t>(c)) << 16) | (static_cast<DWORD>(static_cast<uint8_t>(d)) << 24);
}
constexpr DWORD streamtypeVIDEO = MakeFourCC('v', 'i', 'd', 's');

constexpr HRESULT AVIERR_OK = 0;
constexpr HRESULT MakeAviError(int code) { return static_cast<HRESULT>(0x80044000u + static_cast<uint32_t>(code)); }
constexpr HRESULT AVIERR_UNSUPPORTED = MakeAviError(101);
constexpr HRESULT AVIERR_BADFORMAT = MakeAviError(102);
constexpr HRESULT AVIERR_BADFLAGS = MakeAviError(105);
constexpr HRESULT AVIERR_BADPARAM = MakeAviError(106);
constexpr HRESULT AVIERR_BADSIZE = MakeAviError(107);
constexpr HRESULT AVIERR_FILEWRITE = MakeAviError(110);
constexpr HRESULT AVIERR_FILEOPEN = MakeAviError(111);
constexpr HRESULT AVIERR_ERROR = MakeAviError(199);

// Open modes. The library only writes: OF_WRITE with OF_CREATE creates or empties the file.
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
constexpr UINT OF_CREATE = 0x1000;
// Not a Windows flag: with OF_CREATE, fail when the file exists instead of emptying it, so that a
// recording never replaces an earlier one.
constexpr UINT OF_CREATE_NEW_ONLY = 0x00010000;

constexpr DWORD AVIIF_KEYFRAME = 0x10;

// A file stays below 2 GiB: readers that take the RIFF lengths as signed stop there.
constexpr int64_t kMaxFileBytes = (int64_t{1} << 31) - 1;

struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct AVISTREAMINFOA {
    DWORD fccType = 0;
    DWORD fccHandler = 0;
    DWORD dwFlags = 0;
    DWORD dwCaps = 0;
    WORD wPriority = 0;
    WORD wLanguage = 0;
    DWORD dwScale = 0;
    DWORD dwRate = 0;
    DWORD dwStart = 0;
    DWORD dwLength = 0;
    DWORD dwInitialFrames = 0;
    DWORD dwSuggestedBufferSize = 0;
    DWORD dwQuality = 0;
    DWORD dwSampleSize = 0;
    RECT rcFrame;
    DWORD dwEditCount = 0;
    DWORD dwFormatChangeCount = 0;
    char szName[64] = {};
};

class AviFile;
class AviStream;
using PAVIFILE = AviFile*;
using PAVISTREAM = AviStream*;

// Bracket the use of the library; counted. Files open only while at least one AVIFileInit is held.
void AVIFileInit();
void AVIFileExit();

// Creates the file at path (UTF-8, as every path of this program). The handler class is not used.
[[nodiscard]] HRESULT AVIFileOpenA(PAVIFILE* file, const char* path, UINT mode, const void* handler,
                                   os::Status* status = nullptr);
// The one video stream of the file (type "vids", rate and scale above 0).
[[nodiscard]] HRESULT AVIFileCreateStream(PAVIFILE file, PAVISTREAM* stream, const AVISTREAMINFOA* info);
// The frame format, a bitmap information header of size bytes (at least 40), set once at position 0.
// The headers are written now: AVIERR_FILEWRITE when they cannot be (a full disk).
[[nodiscard]] HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, const void* format, LONG size,
                                         os::Status* status = nullptr);
// Appends one frame of size bytes. A start after the frames written so far takes the next position
// (a frame lost before leaves no gap); a start before it cannot rewrite and is refused. A frame
// that would take the file past kMaxFileBytes is refused with AVIERR_BADSIZE. A frame that cannot
// be written whole (a full disk) answers AVIERR_FILEWRITE: it is left out, and the next frame
// takes its place, so the file stays whole once the disk has room again.
[[nodiscard]] HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, const void* buffer, LONG size,
                                     DWORD flags, LONG* samples_written, LONG* bytes_written,
                                     os::Status* status = nullptr);
// Release a stream and a file once each. The stream holds its file: the file is finished and closed
// by whichever release comes last. Each returns the references left, 0 when the object is gone.
// `finished`, when given, receives why this release finished the file and could not write all of
// it (a full disk: the index or the final lengths are missing), and success otherwise.
ULONG AVIStreamRelease(PAVISTREAM stream, os::Status* finished = nullptr);
ULONG AVIFileRelease(PAVIFILE file, os::Status* finished = nullptr);

// The size the file would have when closed after one more frame of sample_bytes: a recorder starts
// a new file before this passes kMaxFileBytes.
int64_t ProjectedFileSize(PAVISTREAM stream, LONG sample_bytes);

}  // namespace avi

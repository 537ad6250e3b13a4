// Streaming deflate and inflate with zlib's own API (after zlib's zpipe.c).

#include "ZlibStream.h"

#include "InputFile.h"

#include <zlib.h>

#include <algorithm>

namespace {
// Size of each output buffer and of each piece of input read.
constexpr std::size_t Chunk = 16384;
}

// An empty result means failure, and SaveSettingsFile reports it as a compression error.
std::vector<std::uint8_t> DeflateStream(const std::uint8_t* data, std::size_t size) {
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[Chunk];
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    int status = Z_OK;
    // Z_FINISH is repeated with a fresh 16 KiB buffer, each pass appending what was written. The
    // loop goes on while deflate returns Z_OK, or Z_BUF_ERROR with the buffer full. Any end other
    // than Z_STREAM_END clears the output, which then signals failure.
    do {
        zs.next_out = buffer;
        zs.avail_out = Chunk;
        status = deflate(&zs, Z_FINISH);
        out.insert(out.end(), buffer, buffer + (Chunk - zs.avail_out));
    } while (status == Z_OK || (status == Z_BUF_ERROR && zs.avail_out == 0));
    deflateEnd(&zs);
    if (status != Z_STREAM_END)
        out.clear();
    return out;
}

namespace {

// Inflates what `read` hands over chunk by chunk: it fills the buffer and
// gives the count, 0 at the end of the input, or -1 when reading failed.
template <class Reader> InflateResult Inflate(Reader&& read, std::size_t keep, std::size_t limit) {
    InflateResult result;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return result;

    std::uint8_t in[Chunk];
    std::uint8_t out[Chunk];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // New input is read only after the last piece is used up. A failed read ends as
        // ReadFailed. End of input before the stream's end, an empty file included, ends as
        // Truncated.
        if (zs.avail_in == 0) {
            const long long got = read(in, sizeof in);
            if (got < 0) {
                result.outcome = InflateResult::Outcome::ReadFailed;
                break;
            }
            if (got == 0) {
                result.outcome = InflateResult::Outcome::Truncated;
                break;
            }
            zs.next_in = in;
            zs.avail_in = static_cast<uInt>(got);
        }
        zs.next_out = out;
        zs.avail_out = Chunk;
        status = inflate(&zs, Z_NO_FLUSH);
        // Z_BUF_ERROR only means no progress this pass and is allowed. Any other error ends as
        // Damaged.
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            result.outcome = InflateResult::Outcome::Damaged;
            break;
        }
        const std::size_t produced = Chunk - zs.avail_out;
        // Only the first keep bytes are kept, but every byte is counted. With keep 2356, a first
        // 16384-byte chunk gives 2356 to head and 16384 to totalOut.
        if (result.head.size() < keep) {
            const std::size_t take = std::min(produced, keep - result.head.size());
            result.head.insert(result.head.end(), out, out + take);
        }
        result.totalOut += produced;
        // Beyond limit the stream is treated as damaged. This bounds the work on input that
        // inflates far past any settings file.
        if (result.totalOut > limit) {
            result.outcome = InflateResult::Outcome::Damaged;
            break;
        }
        // Bytes after the stream's end, if any, are left unread and ignored.
        if (status == Z_STREAM_END)
            result.outcome = InflateResult::Outcome::Complete;
    }
    inflateEnd(&zs);
    return result;
}

} // namespace

InflateResult InflateStream(InputFile& file, std::size_t keep, std::size_t limit) {
    InflateResult result = Inflate(
        [&file](std::uint8_t* buffer, std::size_t size) { return file.Read(buffer, size); }, keep,
        limit);
    // The file's reason is copied only for a failed read.
    if (result.outcome == InflateResult::Outcome::ReadFailed)
        result.readError = file.Reason();
    return result;
}

InflateResult InflateBuffer(const std::uint8_t* data, std::size_t size, std::size_t keep,
                            std::size_t limit) {
    return Inflate(
        [&data, &size](std::uint8_t* buffer, std::size_t room) -> long long {
            const std::size_t n = std::min(room, size);
            std::copy_n(data, n, buffer);
            data += n;
            size -= n;
            return static_cast<long long>(n);
        },
        keep, limit);
}

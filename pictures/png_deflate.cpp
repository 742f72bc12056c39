#include "png_deflate.h"

#include <zlib.h>
#include <QColorSpace>
#include <QImage>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace png_deflate {

namespace {

// How a picture's rows become PNG bytes: grey, RGB or RGBA, 8 bits a channel.
enum class Layout { Grey, Rgb, Rgba };

int bytes_a_pixel(Layout layout) {
    return layout == Layout::Grey ? 1 : layout == Layout::Rgb ? 3 : 4;
}

void put_u32(uchar* at, quint32 value) {
    at[0] = uchar(value >> 24);
    at[1] = uchar(value >> 16);
    at[2] = uchar(value >> 8);
    at[3] = uchar(value);
}

// A PNG chunk: length, type, data, and the CRC of type and data.
void append_chunk(QByteArray* out, const char type[4], const QByteArray& data) {
    uchar head[8];
    put_u32(head, quint32(data.size()));
    std::memcpy(head + 4, type, 4);
    out->append(reinterpret_cast<const char*>(head), 8);
    out->append(data);
    uLong crc = crc32(0, head + 4, 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
    uchar tail[4];
    put_u32(tail, quint32(crc));
    out->append(reinterpret_cast<const char*>(tail), 4);
}

// One row of the picture as the PNG's bytes. A palette's picture is read through `palette`, its
// 256 entries as 32-bit pixels, a row at a time rather than converted whole first.
void row_bytes(const QImage& image, Layout layout, int y, uchar* out, const QRgb* palette,
               std::vector<QRgb>& spare) {
    const uchar* line = image.constScanLine(y);
    const int width = image.width();
    if (image.format() == QImage::Format_Indexed8) {
        spare.resize(std::size_t(width));
        for (int x = 0; x < width; ++x) spare[std::size_t(x)] = palette[line[x]];
        line = reinterpret_cast<const uchar*>(spare.data());
    }
    switch (image.format() == QImage::Format_Indexed8
                ? (layout == Layout::Rgba ? QImage::Format_ARGB32 : QImage::Format_RGB32)
                : image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32: {
            const auto* pixels = reinterpret_cast<const QRgb*>(line);
            if (layout == Layout::Rgb)
                for (int x = 0; x < width; ++x) {
                    out[3 * x] = uchar(qRed(pixels[x]));
                    out[3 * x + 1] = uchar(qGreen(pixels[x]));
                    out[3 * x + 2] = uchar(qBlue(pixels[x]));
                }
            else
                for (int x = 0; x < width; ++x) {
                    out[4 * x] = uchar(qRed(pixels[x]));
                    out[4 * x + 1] = uchar(qGreen(pixels[x]));
                    out[4 * x + 2] = uchar(qBlue(pixels[x]));
                    out[4 * x + 3] = uchar(qAlpha(pixels[x]));
                }
            return;
        }
        case QImage::Format_RGBX8888:
            for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, line + 4 * x, 3);
            return;
        default:  // grey, RGB888 and RGBA8888 are the PNG's bytes already
            std::memcpy(out, line, std::size_t(width) * std::size_t(bytes_a_pixel(layout)));
    }
}

// The PNG filter of one row: each byte less its prediction from the byte to the left (a), the
// byte above (b) and the one above-left (c). The rows above the first are zeros.
void filter_row(Filter filter, const uchar* row, const uchar* above, int length, int bpp,
                uchar* out) {
    switch (filter) {
        case Filter::None:
            std::memcpy(out, row, std::size_t(length));
            return;
        case Filter::Sub:
            for (int i = 0; i < length; ++i) out[i] = uchar(row[i] - (i >= bpp ? row[i - bpp] : 0));
            return;
        case Filter::Up:
            for (int i = 0; i < length; ++i) out[i] = uchar(row[i] - above[i]);
            return;
        case Filter::Average:
            for (int i = 0; i < length; ++i)
                out[i] = uchar(row[i] - (((i >= bpp ? row[i - bpp] : 0) + above[i]) >> 1));
            return;
        case Filter::Paeth:
            for (int i = 0; i < length; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0, b = above[i],
                          c = i >= bpp ? above[i - bpp] : 0;
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                          pc = std::abs(p - c);
                const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                out[i] = uchar(row[i] - predicted);
            }
            return;
    }
}

// One band of rows filtered and deflated on its own, with no history from the band before: a
// little larger than one stream, but every band can start at once. A band other than the last
// ends with a flush to a byte boundary and no final block, so the next band's blocks follow it.
struct Band {
    QByteArray idat;  // the whole IDAT chunk, CRC and all
    uLong adler = 1;
    qsizetype raw = 0;  // the filtered bytes it holds
    bool ready = false;
    bool failed = false;  // zlib or memory failed it: the file is not whole
};

// Deflates what `stream` is given into the end of `idat` (which holds `*used` bytes), growing it
// as the output comes rather than holding the worst case's room beforehand. False where zlib
// fails, or a finish does not end the stream: a file with that band would not open.
bool pump(z_stream& stream, QByteArray& idat, qsizetype* used, int flush) {
    do {
        constexpr qsizetype Room = qsizetype(16) << 10;
        if (idat.size() - *used < Room) {
            const qsizetype wanted = std::max(*used + Room, idat.size() + idat.size() / 2);
            idat.reserve(wanted);
            idat.resize(wanted);
        }
        stream.next_out = reinterpret_cast<Bytef*>(idat.data()) + *used;
        stream.avail_out = uInt(idat.size() - *used);
        const int said = deflate(&stream, flush);
        *used = idat.size() - qsizetype(stream.avail_out);
        if (said == Z_STREAM_END) return flush == Z_FINISH;
        if (said != Z_OK && said != Z_BUF_ERROR) return false;
    } while (stream.avail_out == 0);
    return flush != Z_FINISH;
}

struct Job {
    QImage image;  // let go of once every band has read its rows
    int width = 0, height = 0;
    Layout layout = Layout::Rgb;
    std::array<QRgb, 256> palette{};  // a palette's picture's entries, as 32-bit pixels
    Options options;
    int rows_a_chunk = 1;
    int chunks = 1;
    std::vector<Band> bands;
    std::atomic<int> next{0};
    int read = 0;  // bands whose rows are all read
    std::mutex mutex;
    std::condition_variable finished;

    // A band's rows are filtered one at a time and handed to zlib as they are made, which keeps
    // its own window of them: a band in flight holds zlib's state and its output, not its rows.
    void band(int index) {
        const int first = index * rows_a_chunk;
        const int end = std::min(height, first + rows_a_chunk);
        const int bpp = bytes_a_pixel(layout);
        const int length = width * bpp;
        std::vector<uchar> above(static_cast<std::size_t>(length), 0), row(above.size());
        std::vector<uchar> filtered(std::size_t(length) + 1);
        std::vector<QRgb> spare;
        Band& result = bands[std::size_t(index)];
        z_stream stream{};
        if (deflateInit2(&stream, options.level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            result.failed = true;
            return;
        }
        // zlib's memory is let go of however the band ends.
        const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, deflateEnd);
        QByteArray& idat = result.idat;
        // The 8 bytes of the chunk's head first; room for about a quarter of the rows to begin.
        qsizetype used = 8;
        idat.reserve(qsizetype(filtered.size()) * (end - first) / 4 + 64);
        if (first > 0) row_bytes(image, layout, first - 1, above.data(), palette.data(), spare);
        for (int y = first; y < end; ++y) {
            row_bytes(image, layout, y, row.data(), palette.data(), spare);
            filtered[0] = uchar(options.filter);
            filter_row(options.filter, row.data(), above.data(), length, bpp, filtered.data() + 1);
            std::swap(row, above);
            result.adler = adler32_z(result.adler, filtered.data(), filtered.size());
            stream.next_in = filtered.data();
            stream.avail_in = uInt(filtered.size());
            if (!pump(stream, idat, &used, Z_NO_FLUSH)) {
                result.failed = true;
                return;
            }
        }
        result.raw = qsizetype(filtered.size()) * (end - first);
        {
            // The last band to read its rows lets the picture go: a large pane's memory back
            // while the others are still deflating and the file is written. It is freed outside
            // the lock, which the other bands wait on.
            QImage last;
            {
                const std::lock_guard lock(mutex);
                if (++read == chunks) std::swap(last, image);
            }
        }
        if (!pump(stream, idat, &used, index == chunks - 1 ? Z_FINISH : Z_SYNC_FLUSH)) {
            result.failed = true;
            return;
        }
        const qsizetype written = used - 8;
        idat.resize(used + 4);
        idat.squeeze();
        auto* bytes = reinterpret_cast<uchar*>(idat.data());
        put_u32(bytes, quint32(written));
        std::memcpy(bytes + 4, "IDAT", 4);
        put_u32(bytes + 8 + written, quint32(crc32_z(0, bytes + 4, std::size_t(written) + 4)));
    }

    // Takes bands until none is left; `after` runs after each, on the taking thread.
    template <typename After>
    void work(After after) {
        for (int index; (index = next.fetch_add(1)) < chunks;) {
            // Out of memory on a pool's thread would end the program with the file half
            // written aside: the band fails instead, and with it the file, which is discarded.
            try {
                band(index);
            } catch (...) {
                bands[std::size_t(index)].failed = true;
            }
            {
                const std::lock_guard lock(mutex);
                bands[std::size_t(index)].ready = true;
            }
            finished.notify_all();
            after();
        }
    }
};

QByteArray header(const QImage& image, Layout layout) {
    QByteArray ihdr(13, '\0');
    auto* at = reinterpret_cast<uchar*>(ihdr.data());
    put_u32(at, quint32(image.width()));
    put_u32(at + 4, quint32(image.height()));
    at[8] = 8;  // bits a channel
    at[9] = layout == Layout::Grey ? 0 : layout == Layout::Rgb ? 2 : 6;
    // compression, filter method and interlace: 0, the only ones there are
    return ihdr;
}

// What a reader needs beside the pixels, as Qt's own writer keeps it: the resolution, the colour
// space and the text.
void append_metadata(QByteArray* out, const QImage& image) {
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray phys(9, '\0');
        auto* at = reinterpret_cast<uchar*>(phys.data());
        put_u32(at, quint32(image.dotsPerMeterX()));
        put_u32(at + 4, quint32(image.dotsPerMeterY()));
        at[8] = 1;  // per metre
        append_chunk(out, "pHYs", phys);
    }
    if (image.colorSpace().isValid()) {
        const QByteArray profile = image.colorSpace().iccProfile();
        if (!profile.isEmpty()) {
            uLongf size = compressBound(uLong(profile.size()));
            QByteArray packed(qsizetype(size), '\0');
            compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                      reinterpret_cast<const Bytef*>(profile.constData()), uLong(profile.size()),
                      Z_BEST_COMPRESSION);
            packed.resize(qsizetype(size));
            append_chunk(out, "iCCP", QByteArray("ICC profile", 12) + packed.prepend('\0'));
        }
    }
    for (const QString& key : image.textKeys()) {
        const QByteArray name = key.toLatin1().left(79);
        if (name.isEmpty()) continue;
        // UTF-8 in iTXt, uncompressed, no language.
        append_chunk(out, "iTXt", name + QByteArray(5, '\0') + image.text(key).toUtf8());
    }
}

}  // namespace

bool takes(const QImage& picture) {
    if (picture.isNull() || picture.width() > (1 << 24) || picture.height() > (1 << 24))
        return false;
    switch (picture.format()) {
        case QImage::Format_Grayscale16:
        case QImage::Format_BGR30:
        case QImage::Format_A2BGR30_Premultiplied:
        case QImage::Format_RGB30:
        case QImage::Format_A2RGB30_Premultiplied:
            return false;  // more than 8 bits a channel
        default:
            return picture.depth() <= 32;
    }
}

bool write(QImage image, const Sink& sink, const Options& options) {
    if (!takes(image)) return false;

    Layout layout = Layout::Rgb;
    std::array<QRgb, 256> palette{};
    switch (image.format()) {
        case QImage::Format_Grayscale8:
            layout = Layout::Grey;
            break;
        case QImage::Format_RGB32:
        case QImage::Format_RGB888:
        case QImage::Format_RGBX8888:
            break;
        case QImage::Format_ARGB32:
        case QImage::Format_RGBA8888:
            layout = Layout::Rgba;
            break;
        case QImage::Format_Indexed8: {
            // Read through its palette a row at a time, each entry as Qt converts it (an index
            // past the table included), so that no 32-bit copy of the picture is made.
            layout = image.hasAlphaChannel() ? Layout::Rgba : Layout::Rgb;
            QImage every(256, 1, QImage::Format_Indexed8);
            every.setColorTable(image.colorTable());
            for (int i = 0; i < 256; ++i) every.scanLine(0)[i] = uchar(i);
            const QImage converted = every.convertToFormat(
                layout == Layout::Rgba ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            std::memcpy(palette.data(), converted.constScanLine(0), sizeof palette);
            break;
        }
        default:
            // Palettes, fewer bits and premultiplied alpha, as Qt's writer takes them: 8 bits a
            // channel, alpha unpremultiplied.
            layout = image.hasAlphaChannel() ? Layout::Rgba : Layout::Rgb;
            image = image.convertToFormat(layout == Layout::Rgba ? QImage::Format_ARGB32
                                                                 : QImage::Format_RGB32);
    }

    // Everything but the pixels first, so that the picture can go once its rows are read.
    QByteArray head("\x89PNG\r\n\x1a\n", 8);
    append_chunk(&head, "IHDR", header(image, layout));
    append_metadata(&head, image);
    // The zlib stream's header: deflate with a 32 KB window, the fastest kind, and its check.
    append_chunk(&head, "IDAT", QByteArray("\x78\x01", 2));
    if (!sink(head.constData(), head.size())) return false;

    const auto job = std::make_shared<Job>();
    job->width = image.width();
    job->height = image.height();
    job->layout = layout;
    job->palette = palette;
    job->options = options;
    const qsizetype row = qsizetype(image.width()) * bytes_a_pixel(layout) + 1;
    job->rows_a_chunk = options.rows_a_chunk > 0
                            ? options.rows_a_chunk
                            : int(std::clamp<qsizetype>((qsizetype(1) << 20) / row, 1, 1 << 20));
    job->chunks = int((qsizetype(image.height()) + job->rows_a_chunk - 1) / job->rows_a_chunk);
    job->bands.resize(std::size_t(job->chunks));
    job->image = std::move(image);

    // The bands go to the sink in order as they are finished, as pigz writes them: each is let
    // go of once written, so that only those finished ahead of the next in order are held.
    uLong adler = 1;
    int joined = 0;
    bool failed = false;
    const auto join = [&](bool wait) {
        std::unique_lock lock(job->mutex);
        while (joined < job->chunks && !failed) {
            Band& band = job->bands[std::size_t(joined)];
            if (!band.ready) {
                if (!wait) return;
                job->finished.wait(lock);
                continue;
            }
            lock.unlock();
            failed = band.failed || !sink(band.idat.constData(), band.idat.size());
            adler = adler32_combine(adler, band.adler, band.raw);
            band.idat = QByteArray();
            ++joined;
            // Where the sink takes no more, no band is started: those under way finish unread.
            if (failed) job->next.store(job->chunks);
            lock.lock();
        }
    };

    // Helpers from the shared pool take bands beside this thread; this thread takes them too, so
    // that a busy pool only slows the file, never stops it.
    if (options.on_every_core) {
        QThreadPool* pool = QThreadPool::globalInstance();
        const int helpers = std::min(job->chunks - 1, pool->maxThreadCount());
        for (int i = 0; i < helpers; ++i) pool->start([job] { job->work([] {}); });
    }
    job->work([&] { join(false); });
    join(true);
    if (failed) return false;

    QByteArray tail;
    QByteArray check(4, '\0');
    put_u32(reinterpret_cast<uchar*>(check.data()), quint32(adler));
    append_chunk(&tail, "IDAT", check);
    append_chunk(&tail, "IEND", {});
    return sink(tail.constData(), tail.size());
}

std::optional<QByteArray> encode(QImage image, const Options& options) {
    QByteArray png;
    if (!write(
            std::move(image),
            [&png](const char* data, qsizetype size) {
                png.append(data, size);
                return true;
            },
            options))
        return std::nullopt;
    png.squeeze();
    return png;
}

}  // namespace png_deflate

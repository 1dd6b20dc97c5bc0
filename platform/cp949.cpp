#include "platform/cp949.h"

#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
// Input goes to iconv in bounded pieces, so no single call works over a whole large buffer.
constexpr qsizetype kChunk = 4096;
constexpr qsizetype kPiece = 1024;
constexpr char32_t kNoCharacter = 0xFFFFFFFF;
static_assert(sizeof(wchar_t) == sizeof(char32_t), "glibc's WCHAR_T is UCS-4");

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif

// One converter per direction and thread, reused between calls because text is often converted line by
// line. A call that finds the cached converter busy (a reentered call) opens a private one instead.
class Converter {
public:
    Converter(const char* to, const char* from) : to_(to), from_(from) {}
    ~Converter() {
        if (cd_ != invalid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    class Lease {
    public:
        explicit Lease(Converter& owner) : owner_(owner) {
            if (!owner_.busy_) {
                if (owner_.cd_ == invalid()) owner_.cd_ = iconv_open(owner_.to_, owner_.from_);
                cd_ = owner_.cd_;
                if (cd_ != invalid()) {
                    owner_.busy_ = true;
                    shared_ = true;
                    iconv(cd_, nullptr, nullptr, nullptr, nullptr); // back to the initial state
                }
            } else {
                cd_ = iconv_open(owner_.to_, owner_.from_);
            }
        }
        ~Lease() {
            if (shared_)
                owner_.busy_ = false;
            else if (cd_ != invalid())
                iconv_close(cd_);
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        bool valid() const { return cd_ != invalid(); }
        iconv_t get() const { return cd_; }

    private:
        Converter& owner_;
        iconv_t cd_ = invalid();
        bool shared_ = false;
    };

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    const char* to_;
    const char* from_;
    iconv_t cd_ = invalid();
    bool busy_ = false;
};

Converter& decoder() {
    thread_local Converter c(kUtf16, "CP949");
    return c;
}

Converter& encoder() {
    thread_local Converter c("CP949", "WCHAR_T");
    return c;
}

bool isAscii(const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80) return false;
    return true;
}

bool isLeadOrTrail(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

} // namespace

QString fromCp949(const char* data, qsizetype size) {
    if (!data || size <= 0) return QString();
    if (isAscii(data, size)) return QString::fromLatin1(data, size);

    // Every input byte yields at most one UTF-16 unit (a pair yields one, a skipped byte one U+FFFD).
    QString out(size, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* outPos = begin;

    Converter::Lease cd(decoder());
    const char* pos = data;
    const char* const end = data + size;
    while (pos < end) {
        if (!cd.valid()) { // no converter at all: keep ASCII, replace the rest
            const unsigned char b = static_cast<unsigned char>(*pos++);
            *outPos++ = b < 0x80 ? char16_t(b) : kReplacement;
            continue;
        }
        const char* const chunkEnd = end - pos > kChunk ? pos + kChunk : end;
        char* in = const_cast<char*>(pos);
        size_t inLeft = static_cast<size_t>(chunkEnd - pos);
        char* outBytes = reinterpret_cast<char*>(outPos);
        size_t outLeft = static_cast<size_t>(size - (outPos - begin)) * sizeof(char16_t);
        const size_t rc = iconv(cd.get(), &in, &inLeft, &outBytes, &outLeft);
        pos = in;
        outPos = reinterpret_cast<char16_t*>(outBytes);
        if (rc != static_cast<size_t>(-1)) continue;
        if (errno == EINVAL && chunkEnd != end) continue; // a pair split by the chunk: the next one holds it
        if (errno != EILSEQ && errno != EINVAL) break;    // E2BIG cannot happen with this output size
        // An invalid or truncated sequence: one U+FFFD, then go on. A lead byte whose non-ASCII partner
        // does not map is one unknown character; a lead byte before an ASCII byte loses only itself,
        // so the ASCII byte (a line end, a quote) still reads as itself.
        const bool pair = errno == EILSEQ && end - pos >= 2 &&
                          isLeadOrTrail(static_cast<unsigned char>(pos[0])) &&
                          isLeadOrTrail(static_cast<unsigned char>(pos[1]));
        *outPos++ = kReplacement;
        pos += pair ? 2 : 1;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    out.truncate(outPos - begin);
    return out;
}

QString fromCp949(const QByteArray& bytes) {
    return fromCp949(bytes.constData(), bytes.size());
}

QByteArray toCp949(const QString& text) {
    if (text.isEmpty()) return QByteArray();
    const char16_t* pos = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = pos + text.size();
    bool ascii = true;
    for (const char16_t* p = pos; p < end && ascii; ++p) ascii = *p < 0x80;
    if (ascii) return text.toLatin1();

    // Every UTF-16 unit yields at most two bytes.
    const qsizetype capacity = text.size() * 2;
    QByteArray out(capacity, Qt::Uninitialized);
    char* const begin = out.data();
    char* outPos = begin;

    // The text goes to iconv as UCS-4 pieces (glibc's own internal form, a single conversion step), so
    // an unencodable character is found exactly, without iconv converting the piece again.
    Converter::Lease cd(encoder());
    char32_t piece[kPiece];
    while (pos < end) {
        qsizetype count = 0;
        while (pos < end && count < kPiece) {
            char32_t c = *pos++;
            if (QChar::isHighSurrogate(c) && pos < end && QChar::isLowSurrogate(*pos))
                c = QChar::surrogateToUcs4(char16_t(c), *pos++);
            else if (QChar::isSurrogate(c))
                c = kNoCharacter; // a lone surrogate: rejected by iconv like any unencodable character
            piece[count++] = c;
        }
        const char32_t* p = piece;
        const char32_t* const pieceEnd = piece + count;
        while (p < pieceEnd) {
            if (!cd.valid()) {
                *outPos++ = *p < 0x80 ? char(*p) : '?';
                ++p;
                continue;
            }
            char* in = reinterpret_cast<char*>(const_cast<char32_t*>(p));
            size_t inLeft = static_cast<size_t>(pieceEnd - p) * sizeof(char32_t);
            size_t outLeft = static_cast<size_t>(capacity - (outPos - begin));
            const size_t rc = iconv(cd.get(), &in, &inLeft, &outPos, &outLeft);
            p = reinterpret_cast<const char32_t*>(in);
            if (rc != static_cast<size_t>(-1)) break;
            if (errno != EILSEQ && errno != EINVAL) { // E2BIG cannot happen with this output size
                pos = end;
                break;
            }
            *outPos++ = '?'; // a character CP949 cannot hold
            ++p;
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    out.truncate(outPos - begin);
    return out;
}

QString fromCp949Field(const QByteArray& field) {
    const qsizetype zero = field.indexOf('\0');
    return fromCp949(zero < 0 ? field : field.left(zero));
}

} // namespace platform

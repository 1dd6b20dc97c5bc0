/*
 * Writes test archives with libzip, storing each member's name byte for byte and its unix mode
 * with the member.
 */
#include "zipfixtures.h"

#include <QFile>

#include <zip.h>

bool writeZip(const QString& path, const std::vector<ZipMember>& members) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    for (const ZipMember& member : members) {
        zip_source_t* source =
            zip_source_buffer(archive, member.data.constData(), zip_uint64_t(member.data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, member.name.constData(), source, ZIP_FL_ENC_RAW) : -1;
        if (index < 0) {
            // A source that zip_file_add did not take is still ours to free, and zip_discard drops
            // the archive without writing it.
            if (source) zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // The unix mode goes in the upper 16 bits, so 0120777 marks the member as a link and
        // 0100755 as executable.
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(member.mode) << 16);
    }
    return zip_close(archive) == 0;
}

/*
 * Builds each slow input in memory and wraps it with FuzzInput, which adds the reader selector and
 * option 0, so it goes through the same entry point as the corpus seeds. The group clip is written
 * once through WriteObjectStream and then given to two readers. The ini and settings texts repeat
 * one printf-style line, and the catalogue inputs come from the test-support builders. The entry
 * counts below set how large each input is.
 */
#include "fuzz/slowinputs.h"

#include "files/objectstream.h"
#include "fuzz/fuzzreaders.h"
#include "testsupport/widecatalogue.h"

#include <QBuffer>
#include <cstdint>

namespace filestest {
namespace {

constexpr std::int32_t kGroupPairs = 100000;
constexpr int kIniEntries = 50000;
// Every call of the settings store reads a file written a moment ago again: fewer entries.
constexpr int kSettingsEntries = 5000;
constexpr int kRepeatedPaperTypes = 3000;

QByteArray OneWideGroupRecord() {
    QByteArray stream;
    QBuffer buffer(&stream);
    buffer.open(QIODevice::WriteOnly);
    files::TStreamContent content;
    files::TGroupRecord record;
    // Ids 1 to kGroupPairs-1 are each paired with kGroupPairs, and the closing pair {kGroupPairs,
    // 0} brings the one record to exactly kGroupPairs pairs.
    for (std::int32_t id = 1; id < kGroupPairs; ++id) record.push_back({id, kGroupPairs});
    record.push_back({kGroupPairs, 0});
    content.Groups.push_back(std::move(record));
    files::WriteObjectStream(buffer, content, {});
    return stream;
}

// The entry format must hold exactly two %d, and both get i: "Key%d=%d\r\n" at i = 7 gives
// "Key7=7\r\n". With withSection every line sits under one "[Section]" header; without it each
// entry has to bring its own section line.
QByteArray IniOf(const char* entry, bool withSection, int entries = kIniEntries) {
    QByteArray ini = withSection ? "[Section]\r\n" : "";
    for (int i = 0; i < entries; ++i)
        ini += QByteArray::fromStdString(QString::asprintf(entry, i, i).toStdString());
    return ini;
}

// One paper type of many codes listed again and again, its name spelt in every mix of cases.
QByteArray CatalogueRepeatingItsPaperType() {
    const QByteArray name = "PaperType";
    // Cnt equals the number of lines that follow it.
    QByteArray sheet = "[SHEET]\r\nCnt=" + QByteArray::number(kRepeatedPaperTypes) + "\r\n";
    for (int i = 1; i <= kRepeatedPaperTypes; ++i) {
        QByteArray spelling = name;
        for (qsizetype c = 0; c < spelling.size(); ++c)
            if (i & (1 << c)) spelling[c] = spelling[c] ^ 0x20;
        sheet += QByteArray::number(i) + "=" + spelling + "\r\n";
    }
    // The listing is followed by WidePaperType's text for the same name and count.
    return sheet + testsupport::WidePaperType(name, kRepeatedPaperTypes);
}

} // namespace

std::vector<TSlowInput> SlowInputs() {
    // Built once and shared by the live-stream input and the onto-surface input.
    const QByteArray groups = OneWideGroupRecord();
    return {
        {QStringLiteral("wide_group_record"), FuzzInput(TFuzzReader::kStreamLive, 0, groups)},
        {QStringLiteral("wide_group_record_onto_surface"),
         FuzzInput(TFuzzReader::kClipOntoSurface, 0, groups)},
        {QStringLiteral("ini_many_keys"), FuzzInput(TFuzzReader::kIni, 0, IniOf("Key%d=%d\r\n", true))},
        {QStringLiteral("ini_many_sections"),
         FuzzInput(TFuzzReader::kIni, 0, IniOf("[S%d]\r\nK=%d\r\n", false))},
        {QStringLiteral("settings_many_values"),
         FuzzInput(TFuzzReader::kSettingsFile, 0, IniOf("\"V%d\"=int:%d\n", true, kSettingsEntries))},
        {QStringLiteral("settings_many_keys"),
         FuzzInput(TFuzzReader::kSettingsFile, 0, IniOf("[K%d]\n\"V\"=int:%d\n", false, kSettingsEntries))},
        {QStringLiteral("catalogue_many_codes"),
         FuzzInput(TFuzzReader::kSheetCatalogue, 0, testsupport::WideCatalogue())},
        {QStringLiteral("catalogue_repeated_paper_type"),
         FuzzInput(TFuzzReader::kSheetCatalogue, 0, CatalogueRepeatingItsPaperType())},
    };
}

} // namespace filestest

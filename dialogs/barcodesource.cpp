/*
 * Turns a data host, a field name and a source into the source radio to check and whether the
 * field list is enabled, refilling the field list on the way.
 */
#include "dialogs/barcodesource.h"

#include <QComboBox>

namespace dialogs {

TSourceChoice ChooseSource(const TVLBarcodeDataHost* host, const QString& field, TVLDataGubun gubun,
                           QComboBox& fields, bool serialAllowed) {
    if (gubun == dgSerial && !serialAllowed) gubun = dgFixed;
    fields.clear();
    // Without a dataset a field source falls back to fixed, while a serial source stays serial.
    if (!host || !host->HasDataSet()) return {gubun == dgSerial ? dgSerial : dgFixed, false};
    if (host->DataSetActive()) {
        for (const QString& name : host->DataFieldNames())
            if (name != QStringLiteral("선택") && name != QStringLiteral("그룹일련번호") &&
                name != QStringLiteral("구성원일련번호"))
                fields.addItem(name);
        const int at = fields.findText(field);
        fields.setCurrentIndex(at >= 0 ? at : 0);
        return {gubun, true};
    }
    // A closed dataset cannot list its fields, so only a field source gets one entry: the object's
    // own field.
    if (gubun == dgField) {
        if (!field.isEmpty()) fields.addItem(field);
        return {dgField, true};
    }
    return {gubun, false};
}

} // namespace dialogs

#pragma once
// What the barcode objects ask of the designer's data source for their field-linked text. The
// designer implements it beside TVLObjectHost; a host without it has no data source (no dataset).
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class TVLObjectHost;

// Where a barcode's text comes from.
enum TVLDataGubun : std::uint8_t { dgFixed, dgField, dgSerial };

class TVLBarcodeDataHost {
public:
    virtual ~TVLBarcodeDataHost() = default;
    // A dataset is assigned to the data source.
    virtual bool HasDataSet() const = 0;
    virtual bool DataSetActive() const = 0;
    // The dataset's field names in field order.
    virtual QStringList DataFieldNames() const = 0;
    // The display text of a field of the current record; nothing when the field does not exist.
    virtual std::optional<QString> FieldDisplayText(const QString& field) const = 0;
};

namespace objects {

// The data host of an object's designer, or null.
const TVLBarcodeDataHost* BarcodeDataHost(const TVLObjectHost* designer);
// The display text of the field the object is bound to: the dataset is active and has the field.
std::optional<QString> BoundFieldText(const TVLBarcodeDataHost* host, const QString& field);

} // namespace objects

/*
 * Sources and links keep pointers to each other: a link joins its source's list when attached and
 * leaves it when it changes source or is destroyed, and a source that goes first detaches and
 * unbinds every link still listed. Notifications walk a copy of the list, so handlers may attach
 * or detach links meanwhile.
 */
#include "objects/datasource.h"

#include <algorithm>

TVLDataSource::~TVLDataSource() {
    // Links outlive a source that goes first: they become unattached.
    for (TVLDataLink* link : links_) {
        // Cleared first, so the link's later SetDataSource or destructor never erases from this
        // dying source's list.
        link->source_ = nullptr;
        link->Unbind();
    }
}

void TVLDataSource::NotifyActiveChanged() {
    // A copy: a handler may call SetDataSource, which erases from or appends to links_ during the
    // loop.
    const std::vector<TVLDataLink*> links = links_;
    for (TVLDataLink* link : links)
        if (link->handlers_.ActiveChange) link->handlers_.ActiveChange();
}

void TVLDataSource::NotifyDataChanged() {
    const std::vector<TVLDataLink*> links = links_;
    for (TVLDataLink* link : links)
        if (link->handlers_.DataChange) link->handlers_.DataChange();
}

void TVLDataLink::SetDataSource(TVLDataSource* source) {
    // The early return keeps a link from being listed twice in one source.
    if (source == source_) return;
    if (source_) std::erase(source_->links_, this);
    source_ = source;
    if (source_) source_->links_.push_back(this);
}

std::optional<QString> TVLDataLink::FieldText() const {
    // Nothing when unbound, without a source or while closed; otherwise the source's answer, which
    // is itself nothing for an unknown field.
    if (!bound_ || !Active()) return std::nullopt;
    return source_->DisplayText(field_);
}

namespace objects {

QStringList OfferedFieldNames(const QStringList& fieldNames) {
    static const QStringList skipped = {QStringLiteral("선택"), QStringLiteral("구성원일련번호"),
                                        QStringLiteral("그룹일련번호")};
    QStringList offered;
    for (const QString& name : fieldNames)
        if (!skipped.contains(name)) offered << name;
    return offered;
}

std::optional<QString> TMemoryDataSource::DisplayText(const QString& field) const {
    if (!active_) return std::nullopt;
    const qsizetype column = fields_.indexOf(field);
    if (column < 0) return std::nullopt;
    // A known field without a current record gives empty text, not nothing; with zero rows,
    // record_ 0 fails 0 >= 0 and shows empty.
    if (record_ < 0 || record_ >= RecordCount()) return QString();
    const QStringList& row = rows_[static_cast<std::size_t>(record_)];
    // A row shorter than the field list shows empty for its missing columns.
    return column < row.size() ? row[column] : QString();
}

void TMemoryDataSource::Open(QStringList fields, std::vector<QStringList> rows) {
    fields_ = std::move(fields);
    rows_ = std::move(rows);
    // Open always starts at row 0 and sends active change before data change, so links see the
    // open dataset before they read text.
    record_ = 0;
    active_ = true;
    NotifyActiveChanged();
    NotifyDataChanged();
}

void TMemoryDataSource::Close() {
    // A second Close sends nothing; closing sends no data change.
    if (!active_) return;
    active_ = false;
    NotifyActiveChanged();
}

void TMemoryDataSource::SetRecord(int row) {
    record_ = row;
    // While closed the row is only stored.
    if (active_) NotifyDataChanged();
}

} // namespace objects

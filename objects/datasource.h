#pragma once
// The data source of a designer: a table whose current record gives the text of data-field objects.
// A source tells the links attached to it when it opens or closes (active change) and when the
// current record changes (data change). The designer hands its source to its objects through
// TVLDataHost; a host without it has no source.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TVLDataLink;

class TVLDataSource {
public:
    TVLDataSource() = default;
    virtual ~TVLDataSource();
    TVLDataSource(const TVLDataSource&) = delete;
    TVLDataSource& operator=(const TVLDataSource&) = delete;

    // The dataset is open.
    virtual bool Active() const = 0;
    // The field names in field order (empty while not active).
    virtual QStringList FieldNames() const = 0;
    // The display text of a field of the current record; nothing for a field the dataset lacks.
    virtual std::optional<QString> DisplayText(const QString& field) const = 0;

    bool HasField(const QString& field) const { return FieldNames().contains(field); }

protected:
    // Subclasses call these after they opened or closed, or moved to another record.
    void NotifyActiveChanged();
    void NotifyDataChanged();

private:
    friend class TVLDataLink;
    std::vector<TVLDataLink*> links_;
};

// A field link of one object: bound to a field of an active source or to nothing. The object
// hears of the source's changes through the two handlers.
class TVLDataLink {
public:
    struct Handlers {
        std::function<void()> ActiveChange;
        std::function<void()> DataChange;
    };
    explicit TVLDataLink(Handlers handlers) : handlers_(std::move(handlers)) {}
    ~TVLDataLink() { SetDataSource(nullptr); }
    TVLDataLink(const TVLDataLink&) = delete;
    TVLDataLink& operator=(const TVLDataLink&) = delete;

    TVLDataSource* DataSource() const { return source_; }
    // Attaches to source (detaching from the one before); the same source changes nothing.
    void SetDataSource(TVLDataSource* source);
    // A source is set and its dataset open.
    bool Active() const { return source_ != nullptr && source_->Active(); }

    const QString& Field() const { return field_; }
    bool Bound() const { return bound_; }
    void Bind(const QString& field) {
        field_ = field;
        bound_ = true;
    }
    void Unbind() {
        field_.clear();
        bound_ = false;
    }
    // The bound field's display text of the current record.
    std::optional<QString> FieldText() const;

private:
    friend class TVLDataSource;
    Handlers handlers_;
    TVLDataSource* source_ = nullptr;
    QString field_;
    bool bound_ = false;
};

// The designer's side: the source its data objects show. The designer implements it beside
// TVLObjectHost.
class TVLDataHost {
public:
    virtual ~TVLDataHost() = default;
    virtual TVLDataSource* DataSource() const = 0;
    // A chooser opened for a just drawn object was cancelled: the drawing tool ends.
    virtual void EndDrawingTool() {}
};

namespace objects {

// Field names a data dialog offers: those of the source in field order, without the bookkeeping
// fields "선택", "구성원일련번호" and "그룹일련번호".
QStringList OfferedFieldNames(const QStringList& fieldNames);

// A source held in memory (tests, and a table read whole from a file): field names and rows.
class TMemoryDataSource : public TVLDataSource {
public:
    bool Active() const override { return active_; }
    QStringList FieldNames() const override { return active_ ? fields_ : QStringList(); }
    std::optional<QString> DisplayText(const QString& field) const override;

    // Opens with these fields and rows (each row one text per field), at the first row.
    void Open(QStringList fields, std::vector<QStringList> rows);
    void Close();
    // Moves to a row (out of range: no record, every field shows empty).
    void SetRecord(int row);
    int Record() const { return record_; }
    int RecordCount() const { return static_cast<int>(rows_.size()); }

private:
    bool active_ = false;
    QStringList fields_;
    std::vector<QStringList> rows_;
    int record_ = 0;
};

} // namespace objects

// The buttons' places the end-to-end scripts click by: written for each window shown or resized,
// and only when asked.
#include "app/buttongeometry.h"
#include "testsupport/scopedenv.h"
#include "testsupport/waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The last line written for a window's button of that text, split at its tabs.
QStringList LastLineFor(const QString& file, const QWidget& window, const QString& text) {
    // The file is read again on each call, since the writer may have appended since; an absent
    // file gives an empty list.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    QStringList found;
    // A line is taken as window id, window size, object name, text and place, split at tabs; found
    // is overwritten, so the last match wins.
    for (const QString& line : QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 5 && fields[0] == QString::number(window.winId()) && fields[3] == text)
            found = fields;
    }
    return found;
}

// Size as "WxH", the form of the second field.
QString Size(const QWidget& widget) {
    return QStringLiteral("%1x%2").arg(widget.width()).arg(widget.height());
}

// The top-left corner in the window's coordinates, then width and height, separated by spaces.
QString Place(const QWidget& button) {
    const QPoint at = button.mapTo(button.window(), QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(button.width()).arg(button.height());
}

TEST(ButtonGeometry, EachShownOrResizedWindowGivesWhereItsButtonsAre) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("buttons.txt"));
    // The writer keeps writing for as long as it lives, so it is held to the end of the test.
    const std::unique_ptr<QObject> writer = app::WriteButtonGeometry(*qApp, file);

    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // The expected texts drop a single '&' and turn "&&" into "&": "배경화면 &투명" is written as "배경화면
    // 투명", "Save && &quit" as "Save & quit".
    auto* check = new QCheckBox(QStringLiteral("배경화면 &투명"));
    layout->addWidget(check);
    // Never shown, so no line may be written for it.
    auto* hidden = new QPushButton(QStringLiteral("hidden"));
    hidden->hide();
    layout->addWidget(hidden);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("확인"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Save && &quit"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnQuit"));
    layout->addWidget(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* quit = buttons->button(QDialogButtonBox::Cancel);

    dialog.show();
    // Lines are written after the dialog is shown, so the test waits for the OK button's line
    // before checking.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !LastLineFor(file, dialog, "확인").isEmpty(); }));
    const struct {
        QString text;
        const QWidget* button;
        QString name;
    } shown[] = {
        {QStringLiteral("확인"), ok, ok->objectName()},
        {QStringLiteral("Save & quit"), quit, QStringLiteral("btnQuit")},
        {QStringLiteral("배경화면 투명"), check, QString()},
    };
    for (const auto& b : shown) {
        const QStringList line = LastLineFor(file, dialog, b.text);
        ASSERT_EQ(line.size(), 5) << b.text.toStdString();
        EXPECT_EQ(line[1], Size(dialog));
        // The object name field; the check box has none, so it is empty.
        EXPECT_EQ(line[2], b.name);
        EXPECT_EQ(line[4], Place(*b.button)) << b.text.toStdString();
    }
    EXPECT_TRUE(LastLineFor(file, dialog, QStringLiteral("hidden")).isEmpty());

    // Larger, the buttons move with the layout; the newest line says where they are now.
    const QString before = Place(*ok);
    dialog.resize(dialog.width() + 120, dialog.height() + 80);
    // Older lines stay in the file, so the test waits for a line carrying the new size.
    ASSERT_TRUE(
        testsupport::WaitUntil([&] { return LastLineFor(file, dialog, "확인").value(1) == Size(dialog); }));
    EXPECT_NE(Place(*ok), before);
    EXPECT_EQ(LastLineFor(file, dialog, "확인").value(4), Place(*ok));
}

TEST(ButtonGeometry, NothingIsWrittenUnlessAsked) {
    // With the variable empty nothing is created.
    const testsupport::ScopedEnv unset(app::kButtonGeometryVariable, QByteArray());
    EXPECT_EQ(app::WriteButtonGeometryWhenAsked(*qApp), nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("buttons.txt"));
    // With a file name in the variable a writer is returned.
    const testsupport::ScopedEnv asked(app::kButtonGeometryVariable, QFile::encodeName(file));
    EXPECT_NE(app::WriteButtonGeometryWhenAsked(*qApp), nullptr);
}

} // namespace

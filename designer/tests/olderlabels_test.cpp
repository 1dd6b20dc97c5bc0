// Calendar clip art in the labels of older designs: the flag, which today's layout has no byte
// for, stays on every label as it was read, through label switches, commits, copies, undo and the
// clipboard, while every file written out holds today's layout as before.
#include "designer/designopen.h"
#include "designer/labeldesigns.h"
#include "designer/undorecorder.h"
#include "designerfixture.h"
#include "files/designblock.h"
#include "files/designfile.h"
#include "files/tests/calendarfixture.h"
#include "objects/image.h"
#include "platform/binstream.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

using filestest::FixtureBytes;

// Opens older designs whose labels hold a calendar clip-art image next to a plain one, and follows
// the calendar flag through a session of edits. A design comes either from the version-6 fixture
// file or from a version-300 block that `Version300Block` builds out of the `TwoImages` stream.
// `Adopt` hands the read block to the designer. `Flags` then reads the flag, per object and in
// order, from the live surface or from a label's stream in the label files. Each test must open a
// design first and check `HasFatalFailure`, because the asserts inside these helpers end only the
// helper.
class OlderLabelsTest : public DesignerTest {
protected:
    // A calendar clip-art image and a plain one, as streams of layout version hold them.
    QByteArray TwoImages(std::uint16_t version) {
        // `owned` keeps the graphics alive until the stream is written; `objects` only borrows
        // them.
        std::vector<std::unique_ptr<TVLGraphic>> owned;
        owned.push_back(designer->CreateObject(otCalClipArt));
        owned.push_back(designer->CreateObject(otImage));
        std::vector<const TVLGraphic*> objects;
        for (std::size_t n = 0; n < owned.size(); ++n) {
            // The two images sit side by side, 10 x 8 mm at top 3: the first at left 2, the second
            // at left 20. Tag 10001 is the one the surface gives a label's own objects, where the
            // common layer uses 1.
            owned[n]->SetObjectBounds(2 + 18 * static_cast<int>(n), 3, 10, 8);
            owned[n]->LayerTag = 10001;
            objects.push_back(owned[n].get());
        }
        files::TStreamWriteOptions options;
        // The version picks the layout: 300 here for the older design, 303 for today's layout in
        // the last test.
        options.Format.Version = version;
        return files::ObjectStreamBytes({objects, {}}, options);
    }

    // A version-300 block: one design (kind 1), or labels 1 and 2 holding the two images.
    QByteArray Version300Block(bool single) {
        const QByteArray stream = TwoImages(300);
        return FixtureBytes([&](platform::BinWriter& w) {
            // The first byte is the design kind: 1 for one design, whose stream follows the header
            // at once; 3 for labels, each written as its number, its byte length and its stream.
            w.u8(single ? 1 : 3);
            files::TDesignHeader header;
            header.Info = TwoByTwo();
            files::WriteDesignHeader(w, header, 300);
            if (single) {
                w.bytes(stream);
                return;
            }
            // Both labels get the same stream, so `kAsRead` holds for either.
            for (const std::int32_t label : {1, 2}) {
                w.i32(label);
                w.i32(static_cast<std::int32_t>(stream.size()));
                w.bytes(stream);
            }
        });
    }

    void Adopt(files::TDesignBlockRead read) {
        ASSERT_TRUE(read.Ok) << read.Error.toStdString();
        QString error;
        ASSERT_TRUE(designer::AdoptDesignBlock(*designer, read, &error)) << error.toStdString();
    }

    void OpenVersion6() {
        // The temporary folder and file last until the function returns, which is after the read
        // has been adopted.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("six.dgo"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(filestest::Version6LabelsWithCalendarClipArt());
        file.close();
        files::TDesignFileRead read = files::ReadDesignFile(path, {}, {});
        ASSERT_EQ(read.Status, files::TDesignFileStatus::kLoaded) << read.Error.toStdString();
        Adopt(std::move(read.Block));
    }

    void OpenVersion300(bool single) {
        files::TDesignBlockReadOptions options;
        // The block does not carry its version to the reader here, so the options give it; the
        // current-layout test leaves them at their defaults.
        options.Version = 300;
        Adopt(files::ReadDesignBlock(Version300Block(single), options));
    }

    static std::vector<bool> Flags(const std::vector<const TVLGraphic*>& objects) {
        std::vector<bool> flags;
        for (const TVLGraphic* o : objects) {
            // Anything that is not an image counts as false, so there is one entry per object.
            const auto* image = dynamic_cast<const TVLImage*>(o);
            flags.push_back(image != nullptr && image->IsCalendarClipArt());
        }
        return flags;
    }
    std::vector<bool> SurfaceFlags() const {
        const std::vector<TVLGraphic*> live = designer->Objects();
        return Flags({live.begin(), live.end()});
    }
    std::vector<bool> ReadFlags(int label) {
        // `false` reads the label's own objects, without the common layer under them.
        const files::TStreamRead read = designer->LabelDesigns().Read().Objects(label, false);
        EXPECT_TRUE(read.Ok) << read.Error.toStdString();
        std::vector<const TVLGraphic*> objects;
        for (const auto& o : read.Stream.Objects) objects.push_back(o.get());
        return Flags(objects);
    }

    void SwitchTo(int label) {
        const designer::TLabelFilesResult shown = designer->LabelDesigns().ShowLabel(label);
        ASSERT_TRUE(shown.Ok) << shown.Error.toStdString();
    }
};

// The calendar clip art first, the plain image second, as `TwoImages` orders them.
const std::vector<bool> kAsRead{true, false};

TEST_F(OlderLabelsTest, CalendarClipArtOfOlderLabelsLastsTheSession) {
    const std::vector<std::pair<const char*, std::function<void()>>> designs{
        {"version-6 labels", [&] { OpenVersion6(); }},
        {"version-300 labels", [&] { OpenVersion300(false); }},
    };
    for (const auto& [name, open] : designs) {
        SCOPED_TRACE(name);
        open();
        // `open` runs `ASSERT`s inside helpers, so a fatal failure there shows up only here.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(SurfaceFlags(), kAsRead);
        EXPECT_EQ(ReadFlags(2), kAsRead);

        // Label 2 shown, edited and committed; label 1 shown again, then label 2.
        SwitchTo(2);
        EXPECT_EQ(SurfaceFlags(), kAsRead);
        // Moves the plain image so that the commit writes a real change to label 2.
        designer->Objects()[1]->SetObjectBounds(designer->Sheet().Left() + 25, designer->Sheet().Top() + 3,
                                                10, 8);
        QString error;
        ASSERT_TRUE(designer->LabelDesigns().CommitSurface(&error)) << error.toStdString();
        EXPECT_EQ(ReadFlags(2), kAsRead);
        SwitchTo(1);
        EXPECT_EQ(SurfaceFlags(), kAsRead);
        SwitchTo(2);
        EXPECT_EQ(SurfaceFlags(), kAsRead);

        // Copied to one label, and to all of them; taken back.
        EXPECT_TRUE(designer->LabelDesigns().CopyDesign(2, 3, true).Ok);
        EXPECT_EQ(ReadFlags(3), kAsRead);
        // Label 4 had no design until this copy; after it, all four labels of the 2 x 2 sheet hold
        // one.
        EXPECT_TRUE(designer->LabelDesigns().CopyDesignTo(1, {2, 3, 4}).Ok);
        for (int label : {2, 3, 4}) EXPECT_EQ(ReadFlags(label), kAsRead) << label;
        SwitchTo(4);
        EXPECT_EQ(SurfaceFlags(), kAsRead);
        // The copy lands on the shown label 4, so its undo must restore the surface as well as
        // label 3's stream.
        ASSERT_TRUE(designer->LabelDesigns().CopyDesign(3, 4, false).Ok);
        ASSERT_TRUE(designer->LabelDesigns().UndoLastCommand(&error)) << error.toStdString();
        EXPECT_EQ(SurfaceFlags(), kAsRead);
        EXPECT_EQ(ReadFlags(3), kAsRead);

        // What is written out holds today's layout, as a single design's save does: no flag.
        files::TDesignBlockSource source;
        ASSERT_TRUE(designer::DesignBlockOf(*designer, {}, source, &error)) << error.toStdString();
        // Four entries, one per label, since every label holds a design by now.
        ASSERT_EQ(source.Labels.size(), 4u);
        for (const files::TLabelEntry& entry : source.Labels) {
            EXPECT_EQ(entry.Stream.left(2), QByteArray::fromHex("2F01")) << entry.Label;
            // Each entry's stream must also be exactly what its label file on disk holds.
            QFile file(designer->LabelFileName(entry.Label));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << entry.Label;
            EXPECT_EQ(file.readAll(), entry.Stream) << entry.Label;
            const files::TStreamRead saved = files::ReadObjectStream(entry.Stream, {});
            ASSERT_TRUE(saved.Ok);
            std::vector<const TVLGraphic*> objects;
            for (const auto& o : saved.Stream.Objects) objects.push_back(o.get());
            // Read back in today's layout, neither image carries the flag.
            EXPECT_EQ(Flags(objects), (std::vector<bool>{false, false})) << entry.Label;
        }
    }
}

TEST_F(OlderLabelsTest, ASingleVersion300DesignKeepsItsCalendarClipArtToo) {
    // The single design is shown as label 1 and must still hold the flag after label 2 has been
    // shown and left.
    OpenVersion300(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(SurfaceFlags(), kAsRead);
    SwitchTo(2);
    SwitchTo(1);
    EXPECT_EQ(SurfaceFlags(), kAsRead);
    EXPECT_EQ(ReadFlags(1), kAsRead);
}

// The flag of an image read from an older design comes back with the image from an undone
// deletion, an undone change of its record and the clipboard, and so does its name.
TEST_F(OlderLabelsTest, CalendarClipArtOfOlderLabelsComesBackFromUndoAndTheClipboard) {
    designer::DesignModel& model = designer->Model();
    // A real undo recorder, so that the deletion and the record change can be undone.
    model.SetRecorder(std::make_unique<designer::TVLUndoRecorder>(model));
    const std::vector<std::pair<const char*, std::function<void()>>> paths{
        {"a deletion undone",
         [&] {
             model.DeleteSelection();
             model.Undo();
         }},
        {"a change of the record undone",
         [&] {
             const std::vector<TVLGraphic*> objects = model.Objects();
             // The change of `FitMode` on every object is bracketed as one record undo; the cast
             // to a reference holds because both objects are images.
             model.Recorder().BeginRecordsUndo(objects);
             for (TVLGraphic* o : objects) dynamic_cast<TVLImage&>(*o).FitMode = 0;
             EXPECT_TRUE(model.Recorder().EndRecordsUndo());
             model.Undo();
         }},
        {"a cut pasted",
         [&] {
             model.CutSelection();
             ASSERT_EQ(model.ObjectCount(), 0);
             model.PasteObjects(true);
         }},
        {"a copy pasted, the original deleted",
         [&] {
             model.CopySelection();
             model.DeleteSelection();
             model.PasteObjects(true);
         }},
    };
    for (const auto& [name, path] : paths) {
        SCOPED_TRACE(name);
        OpenVersion6();
        ASSERT_FALSE(HasFatalFailure());
        // Taken before any path runs, so the final check proves that the round trip leaves label
        // 1's saved stream unchanged.
        const QByteArray before = designer->LabelDesigns().Stream(1);
        // Every path then acts on both objects together.
        model.SelectAll();
        path();
        EXPECT_EQ(SurfaceFlags(), kAsRead);
        ASSERT_EQ(model.ObjectCount(), 2);
        // The display names must come back with the objects, as read.
        EXPECT_EQ(model.Objects()[0]->DisplayName.toStdString(), "달력 클립아트");
        EXPECT_EQ(model.Objects()[1]->DisplayName.toStdString(), "이미지");
        QString error;
        ASSERT_TRUE(designer->LabelDesigns().CommitSurface(&error)) << error.toStdString();
        EXPECT_EQ(ReadFlags(1), kAsRead);
        // What is saved is what was read, in today's layout.
        EXPECT_EQ(designer->LabelDesigns().Stream(1), before);
    }
}

// The converse: a design of today's layout opens byte for byte and, only looked at, saves the
// same streams and counts as unchanged.
TEST_F(OlderLabelsTest, ACurrentLayoutDesignOpensAndSavesByteForByte) {
    // Written in today's layout, the stream must come back unchanged from the whole session.
    const QByteArray stream = TwoImages(303);
    const QByteArray block = FixtureBytes([&](platform::BinWriter& w) {
        w.u8(3);
        files::TDesignHeader header;
        header.Info = TwoByTwo();
        files::WriteDesignHeader(w, header, 303);
        for (const std::int32_t label : {1, 2}) {
            w.i32(label);
            w.i32(static_cast<std::int32_t>(stream.size()));
            w.bytes(stream);
        }
    });
    // Default options: no version is given to the reader.
    Adopt(files::ReadDesignBlock(block, {}));
    ASSERT_FALSE(HasFatalFailure());
    // Marks the just-opened document as the saved baseline, so the switches that follow can be
    // checked against it.
    designer->LabelDesigns().MarkSaved();
    for (int label : {1, 2}) EXPECT_EQ(designer->LabelDesigns().Stream(label), stream) << label;
    SwitchTo(2);
    SwitchTo(1);
    // Only looking at labels must not count as a change.
    EXPECT_FALSE(designer->LabelDesigns().DiffersFromSaved());
    files::TDesignBlockSource source;
    QString error;
    ASSERT_TRUE(designer::DesignBlockOf(*designer, {}, source, &error)) << error.toStdString();
    ASSERT_EQ(source.Labels.size(), 2u);
    // Every saved stream must match the stream that was opened, byte for byte.
    for (const files::TLabelEntry& entry : source.Labels) EXPECT_EQ(entry.Stream, stream) << entry.Label;
}

} // namespace

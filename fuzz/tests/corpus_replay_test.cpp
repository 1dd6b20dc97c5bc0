// The fuzz corpus and the inputs that were once slow, replayed through the fuzz entry point, so a
// reader that crashes, hangs or fails a check on one of them fails the tests (under the sanitizers
// of a fuzz build, under plain ones here).
#include "fuzz/fuzzreaders.h"
#include "fuzz/slowinputs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <set>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size);

using namespace filestest;

namespace {

int RunInput(const QByteArray& input) {
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                  static_cast<std::size_t>(input.size()));
}

QFileInfoList CorpusFiles() {
    return QDir(QStringLiteral(ORAVIX_FUZZ_CORPUS)).entryInfoList(QDir::Files, QDir::Name);
}

TEST(FuzzCorpus, EveryInputRunsThroughTheEntryPointAndEveryReaderHasOne) {
    int argc = 0;
    char** argv = nullptr;
    LLVMFuzzerInitialize(&argc, &argv);
    std::set<TFuzzReader> covered;
    const QFileInfoList files = CorpusFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        EXPECT_EQ(RunInput(input), 0);
        if (!input.isEmpty()) covered.insert(FuzzReaderOf(static_cast<std::uint8_t>(input[0])));
    }
    for (int reader = 0; reader < kFuzzReaderCount; ++reader)
        EXPECT_TRUE(covered.contains(static_cast<TFuzzReader>(reader))) << "no seed for reader " << reader;
}

TEST(FuzzCorpus, TheInputsThatWereSlowRunThroughTheEntryPoint) {
    for (const TSlowInput& slow : SlowInputs()) {
        SCOPED_TRACE(slow.Name.toStdString());
        EXPECT_EQ(RunInput(slow.Input), 0);
    }
}

} // namespace

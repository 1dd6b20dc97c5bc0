// files_fuzz_slow_inputs FOLDER: writes the slow inputs (slowinputs.h) into FOLDER, for a fuzz run
// to start from them with the seed corpus.
#include "fuzz/slowinputs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: files_fuzz_slow_inputs FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const filestest::TSlowInput& input : filestest::SlowInputs()) {
        QFile file(folder.filePath(input.Name));
        if (!file.open(QIODevice::WriteOnly) || file.write(input.Input) != input.Input.size()) {
            std::fprintf(stderr, "files_fuzz_slow_inputs: %s cannot be written\n",
                         qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

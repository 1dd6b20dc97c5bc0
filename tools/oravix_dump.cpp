// oravix-dump FILE: prints a design file (".dgo" and older layouts) or clip file (".clp") as
// JSON on standard output; a file named ".dgo" or ".dgt" must be a design file. Exit code 0 on
// success (an older design read only up to a record of an unknown kind too, with a note on standard
// error), 1 for a file that cannot be read (with a message on standard error), 2 for a wrong
// command line.
#include "platform/filefault.h"
#include "platform/fonts.h"
#include "tools/dumpjson.h"

#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    // A closed output is told before anything opens: the next descriptor opened would take its
    // number, and the JSON would go there.
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::fprintf(stderr, "oravix-dump: 출력을 쓰지 못했습니다: %s\n",
                     qPrintable(platform::FileFaultText(EBADF)));
        return 1;
    }
    // No display is needed: objects are only read.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::installFontSubstitutions();
    const QStringList args = app.arguments();
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        std::fputs("사용법: oravix-dump FILE\n"
                   "디자인 파일이나 클립 파일을 JSON으로 표준 출력에 씁니다.\n",
                   stderr);
        return 2;
    }
    QString error;
    QString unread;
    if (!tools::DumpFile(args[1], stdout, error, &unread)) {
        std::fprintf(stderr, "oravix-dump: %s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    if (!unread.isEmpty())
        std::fprintf(stderr, "oravix-dump: %s: %s\n", qPrintable(args[1]), qPrintable(unread));
    return 0;
}

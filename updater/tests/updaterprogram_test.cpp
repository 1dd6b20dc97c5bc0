// The updater program itself refuses to run without the designer's argument.
#include "platform/folders.h"
#include "testsupport/scopedenv.h"
#include "testsupport/waiting.h"
#include "updaterfixture.h"

namespace {

TEST(UpdaterProgram, RefusesToRunAlone) {
    const QString program = platform::executableFolder() + "/oravix-update";
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the oravix-update target";
    QTemporaryDir root;
    const testsupport::ScopedEnv documents("ORAVIX_DOCUMENTS_DIR", QFile::encodeName(root.filePath("docs")));
    const testsupport::ScopedEnv settings("ORAVIX_SETTINGS_DIR",
                                          QFile::encodeName(root.filePath("settings")));
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "BOX Oravix의 Update를 위한 프로그램입니다. / 단독으로 실행될 수 없습니다.\n"},
        {{"/Rewexlun"}, "BOX Oravix의 Update를 위한 프로그램입니다. / 정상적으로 실행되지 않았습니다.\n"},
    };
    for (const auto& [arguments, printed] : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ORAVIX_UPDATER_TEST", "1");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        const testsupport::ProgramRun run = testsupport::RunProgram(program, arguments, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(run.out), QString::fromUtf8(printed));
    }
    EXPECT_FALSE(QDir(root.filePath("docs")).exists()); // nothing was touched
}

} // namespace

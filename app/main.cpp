// The designer program.
#include "app/application.h"
#include "app/buttongeometry.h"
#include "app/program.h"
#include "platform/fonts.h"
#include "platform/qtlibrarypaths.h"

int main(int argc, char** argv) {
    platform::ConfineQtLibraryPaths();
    app::TOravixApplication application(argc, argv);
    platform::installFontSubstitutions();
    // The returned object is held until main returns, so it lasts the whole run.
    const std::unique_ptr<QObject> buttonGeometry = app::WriteButtonGeometryWhenAsked(application);
    QStringList args = application.arguments();
    // Drops the program's own path, so RunOravix gets only the given arguments.
    args.removeFirst();
    return app::RunOravix(application, args);
}

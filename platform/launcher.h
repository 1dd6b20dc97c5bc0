#pragma once
// Starting the other program, and opening documents and addresses with the desktop's handlers.
// Tests install a recording double so nothing is started.
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts a program detached; arguments are passed as they are, never through a shell.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              const QString& workingFolder) = 0;
    // Opens a file with its desktop handler, or an address (http:, https:, mailto:) in the user's browser.
    virtual bool openDocument(const QString& pathOrAddress) = 0;
};

class DesktopLauncher : public Launcher {
public:
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder) override;
    bool openDocument(const QString& pathOrAddress) override;
};

class RecordingLauncher : public Launcher {
public:
    struct Started {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder) override;
    bool openDocument(const QString& pathOrAddress) override;
    std::vector<Started> started;
    QStringList opened;
    bool result = true;
};

// Why program cannot be started as far as its file tells (missing, a folder, not executable), in
// Korean; the sentence of an unknown cause when the file looks startable.
QString ProgramNotStartedCause(const QString& program);

Launcher& launcher();
void setLauncher(Launcher* launcher); // nullptr restores the desktop launcher

} // namespace platform

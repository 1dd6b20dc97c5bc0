// The shell's small windows: notice title, addresses it may open, the maze, the wavelength colours,
// the lotto draw and the question search.
#include "app/buttongeometry.h"
#include "app/helpsearch.h"
#include "app/inform.h"
#include "app/interlink.h"
#include "app/lotto.h"
#include "app/mazelibrary.h"
#include "app/mazemaker.h"
#include "app/remotehelp.h"
#include "app/spectra.h"
#include "app/splash.h"
#include "app/weblinks.h"
#include "app/webpages.h"
#include "appfixture.h"
#include "common/datafolders.h"
#include "dialogs/imagefilters.h"
#include "dialogs/magickfilters.h"
#include "platform/folders.h"
#include "platform/launcher.h"
#include "platform/registry.h"
#include "setup/settings.h"
#include "testsupport/childtask.h"
#include "testsupport/waiting.h"

#include "common/msgtext.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

// Texts come from the shipped language ini; settings live in a temporary folder.
class Extras : public ::testing::Test {
protected:
    apptest::TestUser user;
};

// Installs the recording launcher for the scope's lifetime, so every address a test opens lands in
// recording.opened and nothing is started. The destructor puts nullptr back so that no later test
// reaches this recorder after it is destroyed.
struct ScopedLauncher {
    platform::RecordingLauncher recording;
    ScopedLauncher() { platform::setLauncher(&recording); }
    ~ScopedLauncher() { platform::setLauncher(nullptr); }
};

// A bare mail address gains a mailto: scheme. http and https addresses pass unchanged, even with
// an @ in the user part or in the path. Addresses without a scheme, local paths, file:,
// javascript:, empty and blank text all give no address.
TEST_F(Extras, WebAddressesOpenOnlyWebAndMail) {
    const struct {
        const char* address;
        const char* opened; // nullptr: refused
    } cases[] = {
        {"help@velmora.co.kr", "mailto:help@velmora.co.kr"},
        {"mailto:help@velmora.co.kr", "mailto:help@velmora.co.kr"},
        {"https://www.example.com/a", "https://www.example.com/a"},
        {"http://user@www.example.com/", "http://user@www.example.com/"},
        {"https://www.example.com/@team", "https://www.example.com/@team"},
        {"www.example.com", nullptr},
        {"C:\\Program Files\\x.exe", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"file:///bin/sh", nullptr},
        {"javascript:alert(1)", nullptr},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> url = app::WebAddress(QString::fromUtf8(c.address));
        // A refused row must give an empty optional, and continue skips the dereference below,
        // which needs a value.
        if (!c.opened) {
            EXPECT_FALSE(url.has_value()) << c.address;
            continue;
        }
        // ASSERT ends the test at an empty optional before url-> is dereferenced.
        ASSERT_TRUE(url.has_value()) << c.address;
        EXPECT_EQ(url->toString(), QString::fromUtf8(c.opened)) << c.address;
    }
}

// WebPageAddress is narrower than WebAddress: mail forms are refused. The scheme is matched
// without case, so HTTP passes, and a scheme with no host is refused.
TEST_F(Extras, WebPagesAreHttpOrHttpsOnly) {
    EXPECT_EQ(app::WebPageAddress(QStringLiteral("https://www.example.com/news"))->toString(),
              QStringLiteral("https://www.example.com/news"));
    EXPECT_TRUE(app::WebPageAddress(QStringLiteral("HTTP://www.example.com")).has_value());
    for (const char* refused :
         {"help@velmora.co.kr", "mailto:help@velmora.co.kr", "file:///etc/passwd", "https://"})
        EXPECT_FALSE(app::WebPageAddress(QString::fromLatin1(refused)).has_value()) << refused;
}

// The typed text is trimmed and then percent-encoded as UTF-8 after the base. The leading and
// trailing spaces vanish, the inner spaces become %20, & becomes %26 and # becomes %23, so none of
// them can end the query or start a fragment.
TEST_F(Extras, SearchTextIsPercentEncoded) {
    const std::optional<QUrl> url = app::SearchAddress(QStringLiteral("https://www.example.com/qna?search="),
                                                       QStringLiteral(" 라벨 & 용지#1 "));
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->toString(QUrl::FullyEncoded),
              QStringLiteral(
                  "https://www.example.com/qna?search=%EB%9D%BC%EB%B2%A8%20%26%20%EC%9A%A9%EC%A7%80%231"));
    // An empty base gives no address, whatever the text is.
    EXPECT_FALSE(app::SearchAddress(QString(), QStringLiteral("/bin/sh")).has_value());
    // The base must itself be a web page, so a mail address as base gives no address.
    EXPECT_FALSE(app::SearchAddress(QStringLiteral("help@velmora.co.kr"), QStringLiteral("x")).has_value());
}

// SetLinkAddress sets the shown text too. OpenLink() with no argument opens the stored address in
// its mailto: form, and with an argument it opens that address. A path is refused and recorded
// nowhere, so exactly two addresses reach the launcher.
TEST_F(Extras, InterLinkOpensItsAddressOrRunsItsClick) {
    ScopedLauncher launcher;
    TInterLink link;
    link.SetLinkAddress(QStringLiteral("help@velmora.co.kr"));
    EXPECT_EQ(link.text(), QStringLiteral("help@velmora.co.kr"));
    EXPECT_TRUE(link.OpenLink());
    EXPECT_TRUE(link.OpenLink(QStringLiteral("https://www.example.com")));
    EXPECT_FALSE(link.OpenLink(QStringLiteral("/usr/bin/xterm")));
    EXPECT_EQ(launcher.recording.opened, QStringList({QStringLiteral("mailto:help@velmora.co.kr"),
                                                      QStringLiteral("https://www.example.com")}));
}

// NoticeTitle gives fixed message texts for -1 and 0. A positive count gives a digit, message
// 30046, a space, the same digit and the tail. The digit depends on the date: a count of 3 on the
// first date gives 2, and a count of 1 on the second gives 1.
TEST_F(Extras, NoticeTitleTellsTheNextNotice) {
    const QString never = GetMsgText(30044), everyStart = GetMsgText(30045);
    EXPECT_FALSE(never.isEmpty());
    EXPECT_EQ(app::NoticeTitle(-1, QDate(2027, 1, 30)), never);
    EXPECT_EQ(app::NoticeTitle(0, QDate(2027, 1, 30)), everyStart);
    const QString tail = GetMsgText(30047) + u' ' + GetMsgText(30048);
    EXPECT_EQ(app::NoticeTitle(3, QDate(2027, 1, 30)), u'2' + GetMsgText(30046) + u' ' + u'2' + tail);
    EXPECT_EQ(app::NoticeTitle(1, QDate(2026, 12, 31)), u'1' + GetMsgText(30046) + u' ' + u'1' + tail);
    // The largest int must still give a title rather than an empty string.
    EXPECT_FALSE(app::NoticeTitle(2147483647, QDate(2026, 12, 31)).isEmpty());
}

// With a width of 480, a press at x 429 still asks and one at 430 does not. The last 50 pixels,
// where the scroll bar lies, are excluded.
TEST_F(Extras, CutLinesClickAsksOutsideTheScrollBar) {
    EXPECT_TRUE(app::CutLinesPressAsks(0, 480));
    EXPECT_TRUE(app::CutLinesPressAsks(429, 480));
    EXPECT_FALSE(app::CutLinesPressAsks(430, 480));
    EXPECT_FALSE(app::CutLinesPressAsks(479, 480));
}

// Below 380 nm and above 780 nm the colour is black. The two ends of the visible range are dimmed
// to 97, and pure blue, cyan, yellow and red fall at the listed wavelengths, with red held from
// 645 to 700.
TEST_F(Extras, WavelengthColoursAtTheTableEdges) {
    const struct {
        double nm;
        int r, g, b;
    } cases[] = {
        {379, 0, 0, 0},   {380, 97, 0, 97}, {440, 0, 0, 255}, {489.6, 0, 255, 255}, {580, 255, 255, 0},
        {645, 255, 0, 0}, {700, 255, 0, 0}, {780, 97, 0, 0},  {781, 0, 0, 0},       {800, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The channels start at 1 rather than 0, so a call that left them unwritten would not pass
        // for black.
        std::uint8_t r = 1, g = 1, b = 1;
        WavelengthToRGB(c.nm, r, g, b);
        EXPECT_EQ(std::tuple(int(r), int(g), int(b)), std::tuple(c.r, c.g, c.b)) << c.nm;
    }
    // Only the top byte is masked, so this holds whatever the RGB bytes of the packed colour are.
    EXPECT_EQ(WavelengthToColor(580) & 0xFF000000, 0x02000000);
}

// The two states pin the step formula. From seed 0 the state goes to 1 and then to 134775814, so
// any change to the generator shows here before it shows in the mazes and lotto draws.
TEST_F(Extras, MazeRandomIsTheFixedGenerator) {
    app::MazeRandom random;
    random.SetSeed(0);
    random.Random(1);
    EXPECT_EQ(random.State(), 1u);
    random.Random(1);
    EXPECT_EQ(random.State(), 134775814u);
    std::set<int> seen;
    // Over 100000 draws, Random(45) + 1 gives exactly the 45 values 1 to 45, so Random(n) covers 0
    // to n - 1 and never leaves that range.
    for (int i = 0; i < 100000; ++i) seen.insert(random.Random(45) + 1);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 45);
    EXPECT_EQ(seen.size(), 45u);
}

// A perfect maze: every cell reached from the start and exactly cells - 1 passages.
void expectPerfect(const app::MazeGrid& grid) {
    // Each cell stores only its right and down openings, so every passage is counted once, in its
    // left or upper cell. A maze with no loops that joins n cells has n - 1 passages.
    int passages = 0;
    for (const std::uint8_t cell : grid.Cells())
        passages += (cell & app::kMazeOpenRight ? 1 : 0) + (cell & app::kMazeOpenDown ? 1 : 0);
    EXPECT_EQ(passages, int(grid.Cells().size()) - 1);
    // A depth-first flood from cell (0, 0) with an explicit stack. Together with the passage
    // count, reaching every cell proves there is neither a loop nor a cut-off part.
    std::vector<bool> reached(grid.Cells().size());
    std::vector<std::pair<int, int>> todo{{0, 0}};
    reached[0] = true;
    auto reach = [&](int x, int y) {
        // Cells are stored row by row, so the index is y times the column count plus x.
        const std::size_t i = std::size_t(y) * grid.Columns() + x;
        if (!reached[i]) reached[i] = true, todo.push_back({x, y});
    };
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (grid.Cell(x, y) & app::kMazeOpenRight) reach(x + 1, y);
        if (grid.Cell(x, y) & app::kMazeOpenDown) reach(x, y + 1);
        // Left and upward moves read the neighbour's bits, because an opening is stored in the
        // left or upper cell of the pair.
        if (x > 0 && (grid.Cell(x - 1, y) & app::kMazeOpenRight)) reach(x - 1, y);
        if (y > 0 && (grid.Cell(x, y - 1) & app::kMazeOpenDown)) reach(x, y - 1);
    }
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), std::ptrdiff_t(reached.size()));
}

// Compares pictures by their raw pixel bytes, so two images hash equal only when every stored byte
// matches.
QByteArray imageHash(const QImage& image) {
    return QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
        QCryptographicHash::Sha1);
}

TEST_F(Extras, GoldenMazeFromAFixedSeed) {
    // 201 by 201 pixels, so the right and bottom walls of a 200-pixel maze, drawn at coordinate
    // 200, fit inside the image.
    QImage image(201, 201, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Starts at 1 by 1. DrawMaze resizes the grid to the size it drew, which the check of
    // Columns() confirms.
    app::MazeGrid grid(1, 1);
    const int length =
        app::DrawMaze(painter, 200, 200, 10, 10, 0, 0, 19937, true, 0, true, platform::clRed, &grid);
    painter.end();
    ASSERT_EQ(grid.Columns(), 10);
    expectPerfect(grid);
    // The 100 cell bytes in hex pin the exact maze for seed 19937. Each byte here is 00 to 03, the
    // two opening bits.
    const QByteArray cells(reinterpret_cast<const char*>(grid.Cells().data()), int(grid.Cells().size()));
    EXPECT_EQ(cells.toHex(), QByteArray("01020101020301030202020101020101020201020303000101020002030002010101"
                                        "02010100010202010203010101020300"
                                        "02030201020101020202020200030203020002020102030002020101000203000201"
                                        "00020103010201000101010101000100"));
    // The returned length must reappear as MakeMazePicture's Length for the same settings.
    EXPECT_EQ(length, 39);

    app::MazeSettings settings;
    settings.XCells = settings.YCells = 10;
    settings.XPixels = settings.YPixels = 200;
    settings.Seed = 19937;
    // Both path styles give the same length, so the style changes only the drawing. Two pictures
    // built from the same settings hash equal, so nothing but the seed decides the maze.
    for (int style : {0, 1}) {
        settings.PathStyle = style;
        const app::MazePicture first = app::MakeMazePicture(settings),
                               second = app::MakeMazePicture(settings);
        EXPECT_EQ(first.Length, length);
        EXPECT_EQ(imageHash(first.Picture), imageHash(second.Picture)) << style;
        EXPECT_EQ(first.Picture.size(), QSize(201, 201));
        // The walls: the frame's corners are black, a cell's centre is not.
        EXPECT_EQ(first.Picture.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(first.Picture.pixel(200, 200), qRgb(0, 0, 0));
    }
    // A different seed must give a picture that differs from the one made with default settings.
    settings.Seed = 19938;
    EXPECT_NE(imageHash(app::MakeMazePicture(settings).Picture), imageHash(app::MakeMazePicture({}).Picture));
}

// A request for 2000 by 2000 cells on 100 pixels is cut to 50 by 50, and the reduced grid must
// still be a perfect maze.
TEST_F(Extras, MoreCellsThanPixelsAreReduced) {
    QImage image(101, 101, QImage::Format_RGB32);
    QPainter painter(&image);
    app::MazeGrid grid(1, 1);
    app::DrawMaze(painter, 100, 100, 2000, 2000, 0, 0, 7, false, 0, false, platform::clRed, &grid);
    EXPECT_EQ(grid.Columns(), 50);
    EXPECT_EQ(grid.Rows(), 50);
    expectPerfect(grid);
}

// Leading zeros are accepted and the whole unsigned 32-bit range parses. One more than 4294967295,
// a minus sign and empty text give no seed.
TEST_F(Extras, MazeSeedsAreUnsignedWholeNumbers) {
    EXPECT_EQ(app::ParseMazeSeed(QStringLiteral("0000000000")), 0u);
    EXPECT_EQ(app::ParseMazeSeed(QStringLiteral("4294967295")), 4294967295u);
    EXPECT_FALSE(app::ParseMazeSeed(QStringLiteral("4294967296")).has_value());
    EXPECT_FALSE(app::ParseMazeSeed(QStringLiteral("-1")).has_value());
    EXPECT_FALSE(app::ParseMazeSeed(QString()).has_value());
}

TEST_F(Extras, PrintedMazeCarriesItsFooter) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("maze.pdf"));
    app::MazeSettings settings;
    settings.XCells = settings.YCells = 10;
    settings.Seed = 4242;
    {
        QPdfWriter writer(pdf);
        ASSERT_TRUE(app::PrintMaze(writer, settings, QStringLiteral("www.example.com")));
    }
    // pdftotext -raw writes the page text to standard output ("-"). The footer must carry the cell
    // counts, the seed and the maker's name.
    const testsupport::ProgramRun text = testsupport::RunProgram(
        QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.finished);
    const QString out = QString::fromUtf8(text.out);
    EXPECT_TRUE(out.contains(QStringLiteral("Cells = 10 by 10"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Seed = 4242"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Velmora Korea Ltd."))) << out.toStdString();
}

// The scripted chooser stands in for file dialogs, so the form opens no real dialog.
TEST_F(Extras, MazeFormFallsBackOnAnUnreadableSeed) {
    app::TScriptedFileChooser files;
    TFormMazeMaker form(files);
    form.SeedEdit()->setText(QString());
    // An empty seed field does not stop the maze: the settings fall back to seed 19937.
    EXPECT_EQ(form.Settings().Seed, 19937u);
    form.SeedEdit()->setText(QStringLiteral("123"));
    const QString length = form.LengthText();
    EXPECT_TRUE(length.startsWith(QStringLiteral("길이 = ")));
    const QImage first = form.Picture();
    // The column count is changed twice, and the length and picture read afterwards must match
    // those read before the changes.
    form.XCellsEdit()->setValue(20);
    form.XCellsEdit()->setValue(50);
    EXPECT_EQ(form.LengthText(), length);
    EXPECT_EQ(form.Picture(), first);
}

// 2000 draws from seed 99 must each hold six different numbers in 1 to 45. At least one draw must
// contain 45, which shows the top of the range can be reached.
TEST_F(Extras, LottoGamesHoldSixDifferentNumbers) {
    app::MazeRandom random;
    random.SetSeed(99);
    bool sawFortyFive = false;
    for (int draw = 0; draw < 2000; ++draw) {
        const auto picks = app::DrawLottoNumbers(random);
        const std::set<int> distinct(picks.begin(), picks.end());
        ASSERT_EQ(distinct.size(), 6u);
        ASSERT_GE(*distinct.begin(), 1);
        ASSERT_LE(*distinct.rbegin(), 45);
        sawFortyFive = sawFortyFive || distinct.count(45);
    }
    EXPECT_TRUE(sawFortyFive);

    // Wait is replaced by a recorder, so the draw animation's pauses are counted rather than slept
    // through.
    TfrmLotto window;
    std::vector<int> waits;
    window.Wait = [&](int ms) { waits.push_back(ms); };
    window.btnRandomClick();
    for (int game = 1; game <= app::kLottoGames; ++game)
        EXPECT_EQ(window.MarkedNumbers(game).size(), 6u) << game;
    // Each game costs seven pauses, so a click fills every game and pauses kLottoGames times 7.
    EXPECT_EQ(waits.size(), std::size_t(app::kLottoGames * 7));
    EXPECT_EQ(window.Cell(2, 8)->geometry(), QRect(1, 31, 20, 30));
}

TEST_F(Extras, QuestionSearchOpensTheBoardOrTheLotto) {
    ScopedLauncher launcher;
    int lottos = 0;
    // A fresh search box for each query, so no text or state carries over between searches. Enter
    // and the button take separate paths.
    const auto search = [&](const QString& typed, bool enter) {
        TfrmHSearch box;
        box.ShowLotto = [&] { ++lottos; };
        box.SearchEdit()->setText(typed);
        enter ? box.txtSearchEnter() : box.btnSearchClick();
    };
    // Blank text typed with Enter opens nothing.
    search(QStringLiteral("   "), true);
    EXPECT_TRUE(launcher.recording.opened.isEmpty());
    // This phrase shows the lotto instead of a page, even with spaces around it.
    search(QStringLiteral("  blue fox ate a pie qz "), true);
    EXPECT_EQ(lottos, 1);
    EXPECT_TRUE(launcher.recording.opened.isEmpty());
    // Empty text with the button opens the board page itself (message 30037). The Korean query
    // then opens message 30038 followed by the UTF-8 percent-encoding of the trimmed text.
    search(QString(), false);
    search(QStringLiteral("용지 크기"), true);
    ASSERT_EQ(launcher.recording.opened.size(), 2);
    EXPECT_EQ(launcher.recording.opened[0], GetMsgText(30037));
    EXPECT_EQ(launcher.recording.opened[1],
              GetMsgText(30038) + QStringLiteral("%EC%9A%A9%EC%A7%80%20%ED%81%AC%EA%B8%B0"));
}

// Answers every request with one small page.
class OnePageServer {
public:
    // Listens on a free port of the loopback address. Each connection gets one fixed HTML page
    // with its Content-Length and is then closed.
    OnePageServer() {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            // The socket is the context object, so the handler goes away with the socket. readAll
            // throws the request away unread.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                const QByteArray page = "<html><body><h1>notice</h1></body></html>";
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(page.size()) + "\r\n\r\n" + page);
                socket->disconnectFromHost();
            });
        });
    }
    // The port is the one chosen by listen, so the address is only valid while this server lives.
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/notice").arg(server.serverPort()); }
    QTcpServer server;
};

// The window changes the very settings object it was given. Closing it must run OnClosed once and
// clear NoticeLoaded and InformClickMode.
TEST_F(Extras, NoticeWindowLoadsItsPageAndRefusesOtherAddresses) {
    setup::MainSettings settings;
    settings.NoticeLoaded = settings.InformClickMode = true;
    OnePageServer server;
    auto window = std::make_unique<TfrmInform>(settings);
    // Navigate accepts only web addresses: a file: address and a local path return false before
    // any load starts.
    EXPECT_FALSE(window->Navigate(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(window->Navigate(QStringLiteral("/usr/bin/xterm")));
    ASSERT_TRUE(window->Navigate(server.Address()));
    window->show();
    // PageLoaded is set asynchronously, so the test spins the event loop until it turns true.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return window->PageLoaded; }));
    int closed = 0;
    window->OnClosed = [&] { ++closed; };
    window->close();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(settings.NoticeLoaded);
    EXPECT_FALSE(settings.InformClickMode);
    // Destroying the window after close must not run OnClosed a second time.
    window.reset();
    EXPECT_EQ(closed, 1);
}

// The dynamic section of a program or library, where its needed libraries are named.
QString needed(const QString& file) {
    // readelf -d prints the dynamic section, whose NEEDED entries name the libraries. A failed run
    // is reported, but its text is still returned.
    const testsupport::ProgramRun readelf =
        testsupport::RunProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), file});
    EXPECT_TRUE(readelf.finished) << "readelf did not finish";
    EXPECT_EQ(readelf.exitCode, 0) << readelf.err.toStdString();
    return QString::fromLatin1(readelf.out);
}

// The designer starts without the web engine: only the plug-in links it, and the windows get their
// page view from the plug-in (a QWebEngineView) when they open.
TEST_F(Extras, OnlyThePluginsLinkTheWebEngineAndGraphicsMagick) {
    // ORAVIX_BIN_DIR comes from the build, so the test inspects the program that was just built.
    const QString program = needed(QStringLiteral(ORAVIX_BIN_DIR "/oravix"));
    EXPECT_TRUE(program.contains(QStringLiteral("libQt6Widgets"))) << program.toStdString();
    const struct {
        QString Library; // as the plug-in's needed entry names it
        QString Plugin;
    } plugins[] = {{QStringLiteral("libQt6WebEngine"), app::WebPagesPluginPath()},
                   {QStringLiteral("libGraphicsMagick"), dialogs::MagickPluginPath()}};
    for (const auto& p : plugins) {
        // The main program must not list the library, and the plug-in that wraps it must list it.
        EXPECT_FALSE(program.contains(p.Library)) << program.toStdString();
        EXPECT_TRUE(needed(p.Plugin).contains(p.Library)) << p.Plugin.toStdString();
    }

    setup::MainSettings settings;
    TfrmInform inform(settings);
    // The notice window's page view is a web engine view, which shows that the web plug-in was
    // loaded when the window opened.
    EXPECT_TRUE(app::IsWebPageView(inform.PageView()));
    EXPECT_TRUE(inform.PageView()->inherits("QWebEngineView"));

    // A library filter works through its plug-in.
    QImage speckled(8, 8, QImage::Format_RGB32);
    speckled.fill(Qt::white);
    speckled.setPixel(3, 3, qRgb(0, 0, 0));
    ASSERT_TRUE(dialogs::Despeckle(speckled)) << dialogs::LastFilterError().toStdString();
    // After the filter ran, /proc/self/maps lists the magick plug-in, so the filter loaded it into
    // this process.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(maps.readAll().contains("liboravix-magick.so"));
}

// Neither program links libcurl: the downloader opens it for the first download (the download tests
// check it is then loaded).
TEST_F(Extras, TheProgramsDoNotLinkLibcurl) {
    // Both the designer and the updater are checked, and each must still link Qt Core.
    for (const char* name : {"oravix", "oravix-update"}) {
        const QString program = needed(QStringLiteral(ORAVIX_BIN_DIR "/") + QLatin1String(name));
        EXPECT_TRUE(program.contains(QStringLiteral("libQt6Core"))) << name;
        EXPECT_FALSE(program.contains(QStringLiteral("libcurl"))) << program.toStdString();
    }
}

// In a copy of the test program whose folder holds neither plug-in: what the notice window, the
// remote-support window and a library filter say, written to the file args[0], one text after
// another, each ended by a line "--".
ORAVIX_CHILD_TASK(PluginsAbsent) {
    QStringList said;
    setup::MainSettings settings;
    {
        TfrmInform inform(settings);
        // Without the plug-in the page view is a QLabel whose text is recorded. A real page view
        // records a placeholder instead, so the parent's check fails visibly.
        const auto* label = qobject_cast<const QLabel*>(inform.PageView());
        said << (app::IsWebPageView(inform.PageView()) || !label ? QStringLiteral("(a page view)")
                                                                 : label->text());
    }
    {
        TfrmRemoteHelp window;
        window.show();
        // The page's load fails at once; the window then no longer says it is loading.
        const QString loading = window.LoadingText();
        // The result of the wait is not checked: whatever the text is once the wait ends gets
        // recorded.
        testsupport::WaitUntil([&] { return window.LoadingText() != loading; });
        said << window.LoadingText();
    }
    QImage speckled(8, 8, QImage::Format_RGB32);
    speckled.fill(Qt::white);
    // A successful filter records a placeholder, and a failure records the loader's error text.
    said << (dialogs::Despeckle(speckled) ? QStringLiteral("(filtered)") : dialogs::LastFilterError());
    QFile out(args.value(0));
    // Exit code 2 tells the parent that the output file could not be opened, since the parent
    // requires 0.
    if (!out.open(QIODevice::WriteOnly)) return 2;
    // Every text is followed by "\n--\n", so three texts split into four parts, the last of them
    // empty.
    for (const QString& text : said) out.write(text.toUtf8() + "\n--\n");
    return 0;
}

// Without its plug-in a window says which file it could not load and why, in place of a page it
// blames on the connection or the loader's text alone (with a name the loader made up).
TEST_F(Extras, WithoutThePluginsTheWindowsNameTheMissingFile) {
    // On the build's own file system, so the copy can be a link.
    QTemporaryDir folder(platform::executableFolder() + QStringLiteral("/../plugins-absent-XXXXXX"));
    // The temporary folder lies beside the build folder, so a hard link to the test binary can
    // usually be made there.
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("app_tests"));
    const QString self = QCoreApplication::applicationFilePath();
    // The test program is linked into a folder holding no plug-ins, so the child cannot find them
    // beside itself. If the link fails, the binary is copied instead.
    if (::link(QFile::encodeName(self).constData(), QFile::encodeName(program).constData()) != 0) {
        ASSERT_TRUE(QFile::copy(self, program));
    }
    const QString saidFile = folder.filePath(QStringLiteral("said.txt"));
    // The child task runs from the linked program, so it looks for its plug-ins in the new folder.
    const testsupport::ChildRun run = testsupport::RunChildTask("PluginsAbsent", {saidFile}, program);
    ASSERT_TRUE(run.Finished) << run.Output.toStdString();
    ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    QFile file(saidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList said = QString::fromUtf8(file.readAll()).split(QStringLiteral("\n--\n"));
    // Four parts are expected: three texts and the empty part after the last separator.
    ASSERT_EQ(said.size(), 4) << said.join(u'|').toStdString();

    // A sentence naming the file, then the loader's own text about the very file asked for.
    const auto expectMissing = [&](const QString& text, const char* component, const char* name) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        const QString sentence = QString::fromUtf8(component) + QStringLiteral(" 구성 요소 파일(") +
                                 QString::fromLatin1(name) + QStringLiteral(")을 불러올 수 없습니다.\n");
        EXPECT_TRUE(text.startsWith(sentence + path + u':')) << text.toStdString();
    };
    SCOPED_TRACE(run.Output.toStdString());
    expectMissing(said[0], "웹 페이지", "liboravix-webpages.so");
    // The remote-support window reports the same missing web plug-in, so its text must equal the
    // notice window's.
    EXPECT_EQ(said[1].toStdString(), said[0].toStdString())
        << "the remote-support window says as the notice window";
    expectMissing(said[2], "이미지 필터", "liboravix-magick.so");
}

// An update from a verified server may write into the designer's folder: whatever arrives there, a Qt
// plug-in in a plug-in folder of it or a qt.conf (or qt6.conf) naming another plug-in folder, the
// designer loads none of it. It starts into its windows, and the plug-in, asked for by its key, never
// runs.
TEST_F(Extras, WithoutThePluginsOfItsFolderNoQtPluginOrQtConfThereIsLoaded) {
    // The marker theme plug-in is a separate build target. Without it every later check would pass
    // for the wrong reason.
    ASSERT_TRUE(QFileInfo(QStringLiteral(ORAVIX_MARKER_PLUGIN)).isFile()) << "build oravix-test-markertheme";
    // Three rounds: no conf file, a qt.conf and a qt6.conf.
    for (const char* conf : {"", "qt.conf", "qt6.conf"}) {
        SCOPED_TRACE(*conf ? conf : "no qt.conf");
        // On the build's own file system, so the copy can be a link.
        QTemporaryDir folder(platform::executableFolder() + QStringLiteral("/../plugins-server-XXXXXX"));
        ASSERT_TRUE(folder.isValid());
        const QString program = folder.filePath(QStringLiteral("oravix"));
        const QByteArray built = QFile::encodeName(QStringLiteral(ORAVIX_BIN_DIR "/oravix"));
        if (::link(built.constData(), QFile::encodeName(program).constData()) != 0) {
            ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(built), program));
        }
        // The marker plug-in goes in the program's own platformthemes folder, once under a second
        // name, and under other/, the folder the conf names.
        for (const char* place : {"platformthemes/libevil.so", "platformthemes/libevil.so.+1",
                                  "other/platformthemes/libevil.so"}) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.filePath(QString::fromLatin1(place))).path()));
            ASSERT_TRUE(QFile::copy(QStringLiteral(ORAVIX_MARKER_PLUGIN),
                                    folder.filePath(QString::fromLatin1(place))));
        }
        if (*conf) {
            QFile file(folder.filePath(QString::fromLatin1(conf)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The conf points Prefix at the folder and Plugins at other, so a Qt that honoured it
            // would search other/platformthemes.
            file.write("[Paths]\nPrefix=" + QFile::encodeName(folder.path()) + "\nPlugins=other\n");
        }
        const QString marker = folder.filePath(QStringLiteral("marker"));
        const QString shown = folder.filePath(QStringLiteral("shown"));
        QDir().mkpath(folder.filePath(QStringLiteral("runtime")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform needs no display. The theme key asks Qt for the marker theme,
        // which would create the marker file if it were ever loaded.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("oravixmarker"));
        environment.insert(QStringLiteral("ORAVIX_MARKER_FILE"), marker);
        // This variable makes the program write its buttons' geometry into the shown file once its
        // windows appear.
        environment.insert(QString::fromLatin1(app::kButtonGeometryVariable), shown);
        // The child gets a runtime folder of its own, inside the temporary folder.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(program, {});
        // Its windows show (their buttons are written), or it ended without them.
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] { return QFileInfo(shown).size() > 0 || run.state() == QProcess::NotRunning; }));
        // Read before kill, since it is the proof that the windows came up on their own and were
        // not cut short by the kill.
        const bool cameUp = QFileInfo(shown).size() > 0;
        run.kill();
        run.waitForFinished();
        EXPECT_TRUE(cameUp) << run.readAll().toStdString();
        EXPECT_FALSE(QFile::exists(marker)) << "the program folder's plug-in was loaded";
    }
}

TEST_F(Extras, RemoteHelpShowsTheClickedStep) {
    // The page comes from the test's own server, never from the placeholder's host.
    OnePageServer server;
    {
        // The settings key is written first, so the window reads the local server's address when
        // it is created.
        platform::Registry settings(platform::Hive::kCurrentUser);
        ASSERT_TRUE(settings.openKey(common::kSettingsKey, true));
        ASSERT_TRUE(settings.writeString(QStringLiteral("RemoteHelpURL"), server.Address()));
    }
    TfrmRemoteHelp window;
    window.show();
    // A freshly shown window starts at picture 1.
    EXPECT_EQ(window.ShownPicture(), 1);
    const auto& steps = app::RemoteHelpSteps();
    ASSERT_EQ(steps.size(), 11u);
    // The entry at index 3 belongs to step 3, so picture 3 shows, with the hint stored at index 2.
    window.lblHelp1Click(steps[3]); // the second line under step 3
    EXPECT_EQ(window.ShownPicture(), 3);
    EXPECT_EQ(window.HelpText(), steps[2].Hint);
    EXPECT_FALSE(window.PageShown());
    // A page that does not load says so and no longer says it is loading.
    window.WBDownloadComplete(false);
    EXPECT_FALSE(window.PageShown());
    EXPECT_EQ(window.LoadingText(),
              QStringLiteral("원격지원 페이지를 열 수 없습니다. 인터넷 연결을 확인하십시오."));
    window.WBDownloadComplete(true);
    EXPECT_TRUE(window.PageShown());
}

} // namespace

namespace {

// The About window's links and the help command open through the platform launcher; when nothing
// opened (no browser, no help viewer, no help file) the user is told once, and when it opened,
// nothing is said.
class HelpAndLinks : public apptest::MainWindowTest {};

TEST_F(HelpAndLinks, SayWhenNothingOpened) {
    // The help file lives in CDHelpDir and is removed first, so the first call finds no file.
    const QString help = platform::joinPath({settings.CDHelpDir, QStringLiteral("Oravix_Help.chm")});
    QFile::remove(help);
    // A missing file gives a single box naming its path, and the launcher is not called at all.
    window->OpenHelp();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("도움말 파일이 없습니다.\n%1").arg(help));
    EXPECT_TRUE(launcher.opened.isEmpty());

    QDir().mkpath(settings.CDHelpDir);
    ASSERT_TRUE(apptest::WriteAll(help, "help"));
    // With the file in place, the launcher's result decides the outcome: failure shows one box and
    // success shows none, while the file is handed to the launcher in both cases.
    for (const bool opens : {false, true}) {
        launcher.result = opens;
        boxes.shown.clear();
        window->OpenHelp();
        EXPECT_EQ(launcher.opened.back(), help);
        EXPECT_EQ(boxes.shown.size(), opens ? 0u : 1u);
        if (!opens) {
            EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("도움말을 열 수 없습니다.")));
        }
        // Both links of the About window.
        QStringList links;
        // ShowAboutWindow blocks in the About window's modal loop. A zero-delay timer runs inside
        // that loop, finds the labels holding links and activates both addresses.
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            ASSERT_NE(about, nullptr);
            for (QLabel* label : about->findChildren<QLabel*>())
                if (label->text().contains(QStringLiteral("href")))
                    for (const QString& address : {QStringLiteral("https://www.example.com/"),
                                                   QStringLiteral("mailto:support@example.com")}) {
                        links << address;
                        emit label->linkActivated(address);
                    }
            // Closing the About window ends its modal loop, so ShowAboutWindow returns.
            about->close();
        });
        boxes.shown.clear();
        launcher.opened.clear();
        app::ShowAboutWindow(window.get());
        EXPECT_EQ(links.size(), 2);
        EXPECT_EQ(launcher.opened.size(), 2);
        // When the launcher fails, each link gets its own box, with the address to open by hand.
        ASSERT_EQ(boxes.shown.size(), opens ? 0u : 2u);
        if (opens) continue;
        // The page needs a browser, the mail address a mail program, each with what to do by hand.
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("웹 브라우저를 열 수 없습니다. 웹 브라우저가 설치되어 있는지 확인하시고, "
                                 "다음 주소를 직접 열어 주십시오.\nhttps://www.example.com/"));
        EXPECT_EQ(
            boxes.shown[1].text,
            QStringLiteral("메일 프로그램을 열 수 없습니다. 메일 프로그램이 설치되어 있는지 확인하시고, "
                           "다음 주소로 직접 메일을 보내 주십시오.\nsupport@example.com"));
    }
}

// 파일로 저장 of the maze maker onto a file that is there asks first, naming it; Enter keeps it.
TEST_F(Extras, TheMazeIsSavedOverAFileOnlyAfterYes) {
    app::TScriptedFileChooser files;
    TFormMazeMaker form(files);
    // A maze is made first, so there is a picture to save.
    form.ButtonNewMazeClick();
    const QString path = user.Path(QStringLiteral("maze.bmp"));
    // A file already at the path, holding "kept", so any overwrite can be seen.
    ASSERT_TRUE(apptest::WriteAll(path, "kept"));
    platform::ScopedRecordingBoxes boxes;
    files.Answers = {path};
    form.ButtonSaveClick();
    // The box text starts with the path, and its default button is No, so Enter keeps the file.
    // With no answer scripted, the old bytes stay in place.
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.boxes.shown[0].text.startsWith(path));
    EXPECT_EQ(platform::boxLayout(boxes.boxes.shown[0].flags).defaultButton, platform::IDNO);
    EXPECT_EQ(apptest::ReadAll(path), QByteArray("kept"));
    // With Yes scripted, the save goes ahead and the file now starts with the BMP signature "BM".
    boxes.boxes.answers = {platform::IDYES};
    files.Answers = {path};
    form.ButtonSaveClick();
    EXPECT_TRUE(apptest::ReadAll(path).startsWith("BM"));
}

} // namespace

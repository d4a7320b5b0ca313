// One Velmora per user and data folder: a second real Velmora process hands its document to the
// running one over the local socket and ends with 0, before it opens any box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "host/single_instance.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_runtime.isValid() && m_data.isValid() && m_files.isValid());
        ::chmod(QFile::encodeName(m_runtime.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    QString makeFile(const QString& name) {
        QFile file(m_files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        return file.fileName();
    }
    // The real program, as a second launch on the same data folder.
    int runSecondVelmora(const QStringList& documents) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VELMORA_BINARY_DIR "/src/host/Velmora"),
                      QStringList{"--data-dir", m_data.path(), "--documents-dir", m_files.path()} + documents);
        // The hand-off is answered on this process's event loop while the other waits.
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000));
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_data;
    QTemporaryDir m_files;
    QStringList m_received;
};

TEST_F(SingleInstanceTest, SecondLaunchHandsItsDocumentOverAndEnds) {
    SingleInstance first(m_data.path());
    ASSERT_TRUE(first.listen([this](const QString& document) { m_received << document; }));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(first.socketPath()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(first.socketPath().startsWith(m_runtime.path()));

    const QString pdf = makeFile("handed.pdf");
    EXPECT_EQ(runSecondVelmora({pdf}), 0);
    EXPECT_EQ(runSecondVelmora({"https://example.test/a.pdf"}), 0);
    EXPECT_EQ(runSecondVelmora({}), 0);  // nothing to open: the running window comes forward
    EXPECT_EQ(m_received, (QStringList{pdf, "https://example.test/a.pdf", ""}));
    // The second launches opened nothing of the data folder.
    EXPECT_TRUE(QDir(m_data.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(SingleInstanceTest, OtherDataFoldersAreOtherInstances) {
    QTemporaryDir otherData;
    EXPECT_NE(SingleInstance(m_data.path()).socketPath(), SingleInstance(otherData.path()).socketPath());
}

TEST_F(SingleInstanceTest, OnlyFilesAndWebAddressesAreTaken) {
    const QString pdf = makeFile("a.pdf");
    const struct {
        QByteArray message;
        bool taken;
    } cases[] = {
        {SingleInstance::encode(pdf), true},
        {SingleInstance::encode("https://example.test/x.docx"), true},
        {SingleInstance::encode("http://example.test/"), true},
        {SingleInstance::encode(""), true},
        {SingleInstance::encode("ftp://example.test/a.pdf"), false},
        {SingleInstance::encode("javascript:alert(1)"), false},
        {SingleInstance::encode("mailto:a@example.test"), false},
        {SingleInstance::encode("file:///etc/passwd?x=1"), false},
        {SingleInstance::encode("relative/a.pdf"), false},
        {SingleInstance::encode(m_files.path()), false},  // a folder
        {SingleInstance::encode(m_files.filePath("missing.pdf")), false},
        {SingleInstance::encode(pdf + "\n/etc/passwd"), false},
        {"GET / HTTP/1.1\r\n\r\n", false},
        {SingleInstance::encode("https://example.test/" + QString(20000, 'a')), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SingleInstance::decode(c.message).has_value(), c.taken) << c.message.left(80).toStdString();
    }
}

TEST_F(SingleInstanceTest, ABadOrEndlessMessageIsDroppedAndTheServerGoesOn) {
    SingleInstance first(m_data.path());
    ASSERT_TRUE(first.listen([this](const QString& document) { m_received << document; }));
    QLocalSocket flood;
    flood.connectToServer(first.socketPath());
    ASSERT_TRUE(flood.waitForConnected(2000));
    flood.write(QByteArray(SingleInstance::kMaxMessage * 2, 'a'));
    EXPECT_TRUE(QTest::qWaitFor([&] { return flood.state() == QLocalSocket::UnconnectedState; }, 5000));
    EXPECT_TRUE(m_received.isEmpty());

    const QString pdf = makeFile("after.pdf");
    EXPECT_EQ(runSecondVelmora({pdf}), 0);
    EXPECT_EQ(m_received, QStringList{pdf});
}

TEST_F(SingleInstanceTest, AStaleSocketIsReplaced) {
    SingleInstance dead(m_data.path());
    QFile stale(dead.socketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance first(m_data.path());
    EXPECT_TRUE(first.listen([](const QString&) {}));
}

}  // namespace

#include <QFileOpenEvent>

#include "host/app_delegate.h"
#include "host/host_application.h"

namespace {

// The desktop's open-file events (macOS) reach the delegate like command-line documents.
TEST(HostApplicationTest, FileOpenEventsAreHandedToTheDelegate) {
    HostApplication host(AppOptions{});
    QFileOpenEvent event(QUrl(QStringLiteral("https://example.test/a.pdf")));
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    ASSERT_TRUE(host.delegate().initialDocument().has_value());
    const engine::EncodableValue* url = host.delegate().initialDocument()->find(std::string_view("url"));
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(url->get<std::string>(), "https://example.test/a.pdf");
}

}  // namespace

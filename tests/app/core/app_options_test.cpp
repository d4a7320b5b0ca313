#include <gtest/gtest.h>

#include <QDir>

#include "core/utils/app_options.h"

namespace {

AppFolders defaults() {
    return AppFolders{"/def/data", "/def/docs", "/def/down", "/def/support", "/def/tmp"};
}

AppOptions parse(QStringList args, QProcessEnvironment env = QProcessEnvironment()) {
    args.prepend(QStringLiteral("Velmora"));
    return AppOptions::parse(args, env, defaults());
}

TEST(AppOptionsTest, CommandLineWinsOverEnvironmentWhichWinsOverDefaults) {
    QProcessEnvironment env;
    env.insert("VELMORA_DATA_DIR", "/env/data");
    env.insert("VELMORA_DOWNLOADS_DIR", "/env/down");
    const AppOptions options = parse({"--data-dir", "/cli/data", "--temp-dir=/cli/tmp"}, env);
    EXPECT_EQ(options.action, AppOptions::Action::Run);
    EXPECT_EQ(options.folders.data, "/cli/data");
    EXPECT_EQ(options.folders.downloads, "/env/down");
    EXPECT_EQ(options.folders.temp, "/cli/tmp");
    EXPECT_EQ(options.folders.documents, "/def/docs");
    EXPECT_EQ(options.folders.support, "/def/support");
}

TEST(AppOptionsTest, EveryFolderHasAnOptionAndAVariable) {
    QProcessEnvironment env;
    env.insert("VELMORA_DOCUMENTS_DIR", "/e1");
    env.insert("VELMORA_SUPPORT_DIR", "/e2");
    env.insert("VELMORA_TEMP_DIR", "/e3");
    const AppOptions fromEnv = parse({}, env);
    EXPECT_EQ(fromEnv.folders.documents, "/e1");
    EXPECT_EQ(fromEnv.folders.support, "/e2");
    EXPECT_EQ(fromEnv.folders.temp, "/e3");
    const AppOptions fromArgs = parse({"--documents-dir", "/a", "--downloads-dir", "/b",
                                       "--support-dir", "/c"});
    EXPECT_EQ(fromArgs.folders.documents, "/a");
    EXPECT_EQ(fromArgs.folders.downloads, "/b");
    EXPECT_EQ(fromArgs.folders.support, "/c");
}

TEST(AppOptionsTest, RelativeFoldersAreMadeAbsolute) {
    const AppOptions options = parse({"--data-dir", "rel/dir"});
    EXPECT_EQ(options.folders.data, QDir::cleanPath(QDir::current().absoluteFilePath("rel/dir")));
}

TEST(AppOptionsTest, ActionsAndDocuments) {
    struct Case {
        QStringList args;
        AppOptions::Action action;
        QStringList documents;
    };
    const std::vector<Case> cases = {
        {{"--help"}, AppOptions::Action::Help, {}},
        {{"--version", "--help"}, AppOptions::Action::Help, {}},
        {{"-v"}, AppOptions::Action::Version, {}},
        {{"--list-documents"}, AppOptions::Action::ListDocuments, {}},
        {{"a.pdf", "--data-dir", "/d", "b.pdf"}, AppOptions::Action::Run, {"a.pdf", "b.pdf"}},
        {{"-psn_0_1", "--", "--odd.pdf"}, AppOptions::Action::Run, {"--odd.pdf"}},
        {{"--data-dir"}, AppOptions::Action::Error, {}},
        {{"--no-such-option"}, AppOptions::Action::Error, {}},
    };
    for (const Case& c : cases) {
        const AppOptions options = parse(c.args);
        EXPECT_EQ(options.action, c.action) << c.args.join(' ').toStdString();
        EXPECT_EQ(options.documents, c.documents) << c.args.join(' ').toStdString();
        if (c.action == AppOptions::Action::Error) {
            EXPECT_FALSE(options.error.isEmpty());
        }
    }
}

TEST(AppOptionsTest, HelpListsEveryOption) {
    const QString help = AppOptions::helpText();
    for (const char* word : {"--data-dir", "VELMORA_DATA_DIR", "--documents-dir", "--downloads-dir",
                             "--support-dir", "--temp-dir", "VELMORA_TEMP_DIR", "--help",
                             "--version"}) {
        EXPECT_TRUE(help.contains(QString::fromLatin1(word))) << word;
    }
}

}  // namespace

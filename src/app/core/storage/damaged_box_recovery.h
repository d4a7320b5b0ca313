#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// A box whose data file holds a record that cannot be decoded.
struct DamagedBoxReport {
    QString boxName;
    QString dataFile;   // as the file system names it (FilePathCodec)
    QString asideFile;  // where the file goes when the user agrees
    QString error;      // the store's own words
};

// Opens the boxes at start-up and, when one of them is damaged, asks whether to move its file
// aside and start that box empty, or to quit. The file is renamed, never deleted, so it can be
// repaired with boxtool and put back. Boxes that opened keep their data.
class DamagedBoxRecovery {
public:
    enum class Answer { setAsideAndStartEmpty, quit };
    // Asked on the UI thread once per damaged box; a window shows it, tests answer directly.
    using Question = std::function<Answer(const DamagedBoxReport& report)>;
    using Clock = std::function<QDateTime()>;

    // True when every box is open, false when the user chose to quit. Without a question, or on
    // any other failure (a box held by another process, a folder that cannot be made), the
    // store's error is thrown as it was.
    static bool openBoxes(const QString& folder, const Question& ask,
                          const Clock& now = &QDateTime::currentDateTime);

    // "<data file>.damaged-<yyyyMMdd-HHmmss>", with "-2", "-3", ... when that name is taken.
    static QString asideFileFor(const QString& dataFile, const QDateTime& time);
    // The question's text: names the box, its file, the store's message and where the file goes.
    static QString questionText(const DamagedBoxReport& report);
};

#pragma once

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class PdfDocument;
class PdfRenderService;

// The PDF handed over at start-up, opened while the splash waits, with its first page already
// rendering at the size the reader's viewer will ask for. The reader screen takes it instead of
// opening the file again, so the splash's pause costs the document nothing. Only a file that
// opens without a password is prepared; the file is opened on a worker, and a reader that comes
// before it is ready opens the file itself. UI thread.
class PdfWarmStart {
public:
    struct Prepared {
        std::shared_ptr<PdfDocument> document;
        std::shared_ptr<PdfRenderService> renderService;
    };

    // Starts opening `filePath` and, once open, asks for page 1 as a viewer of `viewSize` shows
    // it at first. Replaces what was prepared before.
    static void begin(const QString& filePath, QSize viewSize);
    // What was prepared for `filePath`, once; nothing for any other file.
    static std::optional<Prepared> take(const QString& filePath);
    // Whether the file given to begin() is still being opened.
    static bool isOpening();
    // Lets go of what was prepared.
    static void clear();
};

#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include "features/default_reader/domain/entities/pdf_app.h"

// The content of the "Select PDF Application" sheet: one row per application in the order
// received (or a note that there is none) and "Cancel". Choosing a row calls `chosen` with its
// identifier and closes the sheet.
class PdfAppsSheet : public QWidget {
    Q_OBJECT
public:
    PdfAppsSheet(const QList<PdfApp>& apps, std::function<void(const QString&)> chosen,
                 QWidget* parent = nullptr);

    // Opens the sheet over `context`'s window.
    static PdfAppsSheet* present(QWidget* context, const QList<PdfApp>& apps,
                                 std::function<void(const QString&)> chosen);

private:
    void close();
};

#pragma once

#include <QList>

#include <variant>

#include "features/default_reader/domain/entities/pdf_app.h"

struct DefaultReaderInitial {
    friend bool operator==(const DefaultReaderInitial&, const DefaultReaderInitial&) = default;
};
struct DefaultReaderLoading {
    friend bool operator==(const DefaultReaderLoading&, const DefaultReaderLoading&) = default;
};
// Checked: Velmora is not the PDF viewer.
struct DefaultReaderStatus {
    friend bool operator==(const DefaultReaderStatus&, const DefaultReaderStatus&) = default;
};
struct PdfAppsLoaded {
    QList<PdfApp> apps;
    friend bool operator==(const PdfAppsLoaded&, const PdfAppsLoaded&) = default;
};
struct DefaultReaderSetupComplete {
    friend bool operator==(const DefaultReaderSetupComplete&, const DefaultReaderSetupComplete&) = default;
};

using DefaultReaderState = std::variant<DefaultReaderInitial, DefaultReaderLoading, DefaultReaderStatus,
                                        PdfAppsLoaded, DefaultReaderSetupComplete>;

#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// What the web resolvers give back. Every problem is a failure with the text to show; nothing is
// thrown.

struct WebPdfResolutionResult {
    bool isSuccess = false;
    std::optional<QUrl> resolvedUri;  // success: the address to load
    std::optional<QString> filename;  // the name the server announced, if any
    std::optional<QString> errorMessage;

    static WebPdfResolutionResult success(const QUrl& address, std::optional<QString> filename = {}) {
        return {true, address, std::move(filename), std::nullopt};
    }
    static WebPdfResolutionResult failure(const QString& message, std::optional<QString> filename = {}) {
        return {false, std::nullopt, std::move(filename), message};
    }
};

struct WebWordResolutionResult {
    bool isSuccess = false;
    std::optional<QString> file;  // success: the downloaded file, now the caller's to delete
    std::optional<QString> filename;
    std::optional<QString> errorMessage;
    bool isLegacyDoc = false;  // the old binary format (".doc")

    static WebWordResolutionResult success(const QString& file, const QString& filename, bool isLegacyDoc) {
        return {true, file, filename, std::nullopt, isLegacyDoc};
    }
    static WebWordResolutionResult failure(const QString& message, std::optional<QString> filename = {}) {
        return {false, std::nullopt, std::move(filename), message, false};
    }
};

enum class WebExcelFailureReason { invalidUrl, networkError, notFound, privateOrInaccessible, notExcel, unknown };

struct WebExcelResolutionResult {
    bool isSuccess = false;
    std::optional<QString> file;  // success: the downloaded file, now the caller's to delete
    std::optional<QString> filename;
    std::optional<QString> errorMessage;
    std::optional<WebExcelFailureReason> reason;
    bool isCsv = false;

    static WebExcelResolutionResult success(const QString& file, const QString& filename, bool isCsv) {
        return {true, file, filename, std::nullopt, std::nullopt, isCsv};
    }
    static WebExcelResolutionResult failure(const QString& message, WebExcelFailureReason reason,
                                            std::optional<QString> filename = {}) {
        return {false, std::nullopt, std::move(filename), message, reason, false};
    }
};

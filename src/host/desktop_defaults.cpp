// GLib names a struct member "signals", which Qt defines as a keyword.
#include <gio/gio.h>

#include "host/desktop_defaults.h"

#include <QDebug>
#include <QProcess>
#include <QStandardPaths>

namespace desktop_defaults {

namespace {

constexpr char kPdfType[] = "application/pdf";

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

}  // namespace

bool isDefaultPdfReader(const QString& ownId) {
    if (ownId.isEmpty()) {
        return false;
    }
    GAppInfo* info = g_app_info_get_default_for_type(kPdfType, FALSE);
    if (info == nullptr) {
        return false;
    }
    const bool isOwn = text(g_app_info_get_id(info)) == ownId;
    g_object_unref(info);
    return isOwn;
}

QList<PdfApp> pdfApps(const QString& ownId) {
    QList<PdfApp> apps;
    GList* all = g_app_info_get_all_for_type(kPdfType);
    for (GList* item = all; item != nullptr; item = item->next) {
        auto* info = static_cast<GAppInfo*>(item->data);
        const QString id = text(g_app_info_get_id(info));
        if (id.isEmpty()) {
            continue;
        }
        QString name = text(g_app_info_get_display_name(info));
        if (name.isEmpty()) {
            name = text(g_app_info_get_name(info));
        }
        if (name.isEmpty()) {
            name = id.endsWith(QLatin1String(".desktop")) ? id.chopped(8) : id;
        }
        apps.append({name, id, !ownId.isEmpty() && id == ownId});
    }
    g_list_free_full(all, g_object_unref);
    return apps;
}

bool openDefaultAppSettings() {
    // GNOME, then KDE Plasma: each has a page for the default applications.
    const struct {
        const char* program;
        const char* argument;
    } kSettings[] = {{"gnome-control-center", "default-apps"}, {"systemsettings", "kcm_componentchooser"},
                     {"systemsettings5", "kcm_componentchooser"}};
    for (const auto& settings : kSettings) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(settings.program));
        if (!program.isEmpty() && QProcess::startDetached(program, {QString::fromLatin1(settings.argument)})) {
            return true;
        }
    }
    qInfo().noquote() << "No default-applications settings found on this desktop";
    return false;
}

}  // namespace desktop_defaults

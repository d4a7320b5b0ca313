#pragma once

#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace platform {

// Firebase core: the list of initialised apps and initialisation of the default app. Registered
// by the host as "firebase_core"; used on the UI thread.
class FirebaseCore {
public:
    static inline const QString kDefaultAppName = QStringLiteral("[DEFAULT]");
    // Names a JSON file of app options (projectId, appId, apiKey, ...); optional.
    static inline const char* kConfigEnvironmentVariable = "VELMORA_FIREBASE_CONFIG";

    // The registered facility; throws FirebaseException when the host registered none.
    static std::shared_ptr<FirebaseCore> instance();

    // Names of the initialised apps.
    QStringList apps() const { return m_apps; }

    // Initialises the default app from the optional configuration file. Throws FirebaseException
    // when the default app already exists or initialisation fails.
    void initializeApp();

    // Options the default app was initialised with (empty without a configuration file).
    QVariantMap options() const { return m_options; }

    // Lets tests make initialisation fail.
    void setInitializationFails(bool fails) { m_initializationFails = fails; }

private:
    static QVariantMap readConfiguration();

    QStringList m_apps;
    QVariantMap m_options;
    bool m_initializationFails = false;
};

}  // namespace platform

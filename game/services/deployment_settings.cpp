/*
 * Builds the settings by laying two sources over the defaults in the struct: first the environment
 * is consulted for a value, then the JSON file. A missing or unusable file does not stop loading,
 * since each value is resolved separately and keeps its default when neither source supplies it.
 * The other two methods only inspect or combine the loaded strings.
 */
#include "game/services/deployment_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/bounded_json.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"

namespace striker {
namespace {

constexpr std::size_t kMaxDeploymentFileBytes = 64u << 10;

// An empty environment variable counts as not set, so the file's value is used then. A file value
// that is not a string is ignored and leaves out untouched.
void take(const nlohmann::json& file, const char* key, const char* env, std::string& out) {
    if (const char* v = std::getenv(env); v && *v) {
        out = v;
    } else if (file.is_object() && file.contains(key) && file[key].is_string()) {
        out = file[key].get<std::string>();
    }
}

}  // namespace

DeploymentSettings DeploymentSettings::load() {
    const char* named = std::getenv("STRIKER_DEPLOYMENT_FILE");
    const std::filesystem::path path = named && *named
                                           ? std::filesystem::path(named)
                                           : eng::dataFolder::path() / "deployment.json";
    // Stays JSON null when there is no file; the is_object tests below then fail and only the
    // environment counts.
    nlohmann::json file;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto text = eng::files::readAll(path, kMaxDeploymentFileBytes);
        // Unreadable and unparsable text both end as null, so one check reports them along with
        // valid JSON of the wrong type.
        file = text ? eng::json::parse(*text, {kMaxDeploymentFileBytes, 64}).value_or(nullptr)
                    : nlohmann::json();
        if (!file.is_object())
            eng::log::error("Deployment settings ", path.string(), " are not a JSON object");
    }
    DeploymentSettings s;
    take(file, "appKey", "STRIKER_APP_KEY", s.appKey);
    take(file, "analyticsGameKey", "STRIKER_ANALYTICS_GAME_KEY", s.analyticsGameKey);
    take(file, "analyticsGameSecret", "STRIKER_ANALYTICS_GAME_SECRET", s.analyticsGameSecret);
    take(file, "attributionApiKey", "STRIKER_ATTRIBUTION_API_KEY", s.attributionApiKey);
    take(file, "storeAddress", "STRIKER_STORE_ADDRESS", s.storeAddress);
    take(file, "applicationId", "STRIKER_APPLICATION_ID", s.applicationId);
    // A non-empty variable decides alone: "1" turns opening on, while "true" or "0" turns it off
    // even if the file says true.
    if (const char* v = std::getenv("STRIKER_OPEN_URLS"); v && *v) {
        s.openUrls = std::string(v) == "1";
    } else if (file.is_object() && file.contains("openUrls") && file["openUrls"].is_boolean()) {
        s.openUrls = file["openUrls"].get<bool>();
    }
    return s;
}

std::string DeploymentSettings::StorePageAddress() const {
    constexpr std::size_t kMaxIdLength = 256;
    const bool valid = !applicationId.empty() && applicationId.size() <= kMaxIdLength &&
                       std::all_of(applicationId.begin(), applicationId.end(), [](unsigned char c) {
                           return std::isalnum(c) || c == '.' || c == '_' || c == '-';
                       });
    if (!valid) {
        eng::log::error("The application id for the store page is not valid; no page is opened");
        return {};
    }
    return storeAddress + applicationId;
}

// The store address and application id are left out: they have defaults and are not service keys.
bool DeploymentSettings::complete() const {
    return !appKey.empty() && !analyticsGameKey.empty() && !analyticsGameSecret.empty() &&
           !attributionApiKey.empty();
}

}  // namespace striker

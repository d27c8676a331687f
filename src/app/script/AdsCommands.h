#pragma once

#include "app/script/Queries.h"
#include "app/script/ScriptRunner.h"

#include <string>
#include <vector>

namespace script {

void addAdsCommands(ScriptRunner& runner);
// `ads fullscreen`, `ads banners`, `ads consentform`, `ads requests FORMAT`; `words` starts with "ads".
QueryResult adsQuery(const std::vector<std::string>& words, size_t& consumed);

} // namespace script

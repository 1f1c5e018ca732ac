#pragma once
// The log on the web: errors go to the browser's console as errors, info and warnings at console.debug (the
// console hides them unless its verbose level is shown), so that a player's console stays quiet.
namespace platform::web {

void LogToBrowserConsole();

}  // namespace platform::web

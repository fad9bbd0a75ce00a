#pragma once

#include <string>

namespace platform {
class Preferences;
}

namespace rewards {

/// The protected preference record "data", which holds the daily reward's state enciphered with the
/// record's pass phrase. Main thread only.
class RewardRecord {
  public:
    static constexpr const char* kKey = "data";

    /// The plain text of the record; "" when there is none. Throws CryptoError for a stored value that
    /// does not decipher.
    static std::string read(const platform::Preferences& prefs);

    /// Enciphers `text` (non-empty) into the record and saves the store at once, so a grant the player
    /// has just been shown survives a game that is killed before anything else saves.
    static void write(platform::Preferences& prefs, const std::string& text);
};

}  // namespace rewards

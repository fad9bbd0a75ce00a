/*
 * Joins the preference store to the cipher, with one key and pass phrase for both directions.
 */
#include "rewards/reward_record.hpp"

#include "platform/files/preferences.hpp"
#include "rewards/crypto.hpp"
#include "rewards/record_secret.hpp"

namespace rewards {

std::string RewardRecord::read(const platform::Preferences& prefs) {
    return Crypto::DecryptStringAES(prefs.getString(kKey, ""), kRecordPassphrase);
}

void RewardRecord::write(platform::Preferences& prefs, const std::string& text) {
    // Enciphering comes first, so a throw leaves the stored value untouched.
    prefs.setString(kKey, Crypto::EncryptStringAES(text, kRecordPassphrase));
    prefs.save();
}

}  // namespace rewards

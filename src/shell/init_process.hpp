#pragma once

#include <string>

namespace tamblor::shell {

/// The launch: the device and the servers, the local store, the account, the level colours, the player's data on
/// the screens, and the home screen. Run once after start-up, and again when the server does not know the player.
class InitProcess final {
public:
    InitProcess() = delete;

    static constexpr int FIRST_LAUNCH = 0;     ///< No user id is stored.
    static constexpr int FIRST_CONNECT = 1;    ///< An id, not yet registered.
    static constexpr int LAUCH_CONNECT_OK = 2; ///< An id that the server knows.

    /// The 62 characters of generated ids.
    static constexpr std::string_view CHARS_UNIQ_ID = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    static void init();

    /// The first-launch nickname: at least 3 characters, and not the field's hint or error.
    static void onClickValidNickname();

    /// Takes an existing account: the store gets the first-launch keys again, with this id.
    static void attachAccount(const std::string& id);

    /// Keeps the password of a login by password, which `attachAccount` then registers with.
    static void setLoginPassword(const std::string& password);

    /// Shows the stored password, under the stored nickname, for another device's login.
    static void showPassword();

    /// 10 characters of `CHARS_UNIQ_ID` from the system's secure random source.
    [[nodiscard]] static std::string generateId();

    [[nodiscard]] static int launchStep();

private:
    static void registerAccount();
    static void afterRegistration();
};

} // namespace tamblor::shell

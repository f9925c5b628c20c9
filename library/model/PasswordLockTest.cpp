/*
 * Tests the password locks: raw PBKDF2 output against fixed expected digests, new locks, upgrade
 * of legacy locks, refusal of damaged or unknown locks, the byte comparison, and a lock read from
 * a stored record through notebookFromJson. Low iteration counts such as 1000 keep most cases
 * fast.
 */
#include "library/model/PasswordLock.h"

#include "common/JsonParser.h"
#include "library/model/NotebookRecord.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace brivo::library;

TEST(PasswordLock, Pbkdf2MatchesPublishedVectors)
{
    // RFC 7914 section 11 (PBKDF2-HMAC-SHA256), first 32 bytes.
    EXPECT_EQ(pbkdf2Sha256("passwd", "salt", 1, 32).toHex(), "55a1fa4ae808556f7f2768adb58865222bdc39ffaea92a38ec66276b6d81d7a5");
    EXPECT_EQ(pbkdf2Sha256("Password", "NaCl", 80000, 32).toHex(),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56");
}

TEST(PasswordLock, NewLockUsesPbkdf2AndOpensOnlyWithItsPassword)
{
    const QString password = QStringLiteral("Mật-khẩu-7391");
    const NotebookLock lock = makeLock(password);
    EXPECT_EQ(lock.kdf, "pbkdf2-sha256");
    EXPECT_GE(lock.iter, 600000);
    // 12 salt bytes and 32 hash bytes give 24 and 64 hex digits.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{24}$").match(lock.salt).hasMatch());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(lock.hash).hasMatch());
    EXPECT_EQ(lock.hash.toLatin1(), pbkdf2Sha256(password.toUtf8(), lock.salt.toUtf8(), lock.iter, 32).toHex());
    EXPECT_FALSE(lock.hash.contains(password));
    // Each lock draws its own random salt, so two locks for one password differ.
    EXPECT_NE(makeLock(password, 1000).salt, makeLock(password, 1000).salt);

    const LockCheck good = checkLock(lock, password);
    EXPECT_TRUE(good.ok);
    // The lock already uses the default iteration count, so there is nothing to upgrade.
    EXPECT_FALSE(good.upgraded);
    EXPECT_FALSE(checkLock(lock, QStringLiteral("Mật-khẩu-7392")).ok);
    EXPECT_FALSE(checkLock(lock, QString()).ok);
}

TEST(PasswordLock, OlderSha256LockOpensAndIsUpgraded)
{
    // SHA-256 of "000102030405060708090a0b|abcd", as the older form stored it.
    const NotebookLock older{
        "000102030405060708090a0b", "6a63ddc615e5f391934669ffa1a340239dc195f90efe8e3f02364927cc8d3871", {}, 0};
    EXPECT_FALSE(checkLock(older, "abce", 1000).ok);
    // Every check here passes 1000 iterations, so the upgraded lock uses 1000, and checking it
    // again at 1000 asks for no further upgrade.
    const LockCheck check = checkLock(older, "abcd", 1000);
    ASSERT_TRUE(check.ok);
    ASSERT_TRUE(check.upgraded);
    EXPECT_EQ(check.upgraded->kdf, "pbkdf2-sha256");
    EXPECT_NE(check.upgraded->salt, older.salt);
    EXPECT_TRUE(checkLock(*check.upgraded, "abcd", 1000).ok);
    EXPECT_FALSE(checkLock(*check.upgraded, "abcd", 1000).upgraded);
}

TEST(PasswordLock, UnknownOrDamagedLocksNeverOpen)
{
    const NotebookLock good = makeLock("abcd", 1000);
    NotebookLock unknownKdf = good;
    unknownKdf.kdf = "rot13";
    NotebookLock shortHash = good;
    // Ten hex digits decode to 5 bytes, short of 32, so the match fails before any comparison.
    shortHash.hash = good.hash.left(10);
    // An empty hash with no kdf takes the legacy path, whose 32-byte digest never equals the empty
    // stored value.
    NotebookLock noHash = {"000102030405060708090a0b", {}, {}, 0};
    for (const NotebookLock& lock : {unknownKdf, shortHash, noHash})
        EXPECT_FALSE(checkLock(lock, "abcd", 1000).ok) << lock.kdf.toStdString() << lock.hash.toStdString();
}

TEST(PasswordLock, ConstantTimeEqual)
{
    EXPECT_TRUE(constantTimeEqual("abc", "abc"));
    EXPECT_FALSE(constantTimeEqual("abc", "abd"));
    EXPECT_FALSE(constantTimeEqual("abc", "ab"));
}

// A notebook record with a lock exactly as the library stored it before key derivation came
// from OpenSSL (password "Mật khẩu 2026!"): such locks must keep opening, unchanged.
TEST(PasswordLock, LocksStoredByEarlierVersionsStillOpen)
{
    const QByteArray stored = R"({"id":"nb-khoa","name":"Vở có khoá","paper":"ruled_margin","created":1765600000000,)"
                              R"("updated":1765600000000,"lock":{"salt":"0c22d1ac498fd7a40926f584",)"
                              R"("hash":"335eabc52d7764c0f940a54b1840655655ffe1dc12ea0f55f4b9789c3f9b8faf",)"
                              R"("kdf":"pbkdf2-sha256","iter":600000}})";
    // The record goes through notebookFromJson, so the lock's fields are read exactly as the
    // library reads them.
    const auto record = notebookFromJson(*brivo::parseJson(stored).value);
    ASSERT_TRUE(record && record->lock);
    const LockCheck good = checkLock(*record->lock, QStringLiteral("Mật khẩu 2026!"));
    EXPECT_TRUE(good.ok);
    // Its 600000 iterations equal the default, so the correct password opens it without an
    // upgrade; dropping the final mark or lower-casing the first letter does not open it.
    EXPECT_FALSE(good.upgraded);
    EXPECT_FALSE(checkLock(*record->lock, QStringLiteral("Mật khẩu 2026")).ok);
    EXPECT_FALSE(checkLock(*record->lock, QStringLiteral("mật khẩu 2026!")).ok);
}

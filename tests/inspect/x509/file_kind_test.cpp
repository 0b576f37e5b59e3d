#include "inspect/x509/file_kind.h"

#include <gtest/gtest.h>

#include "inspect/credentials/openssl.h"
#include "runtime/signing_test_support.h"
#include "support/temp_directory.h"

namespace sealkeeper {
namespace {

using test::AuthorityPath;
using test::CertificatePath;
using test::CredentialPath;
using test::FileBytes;
using test::PrivateKeyPath;
using test::RunShell;
using test::TempDirectory;

struct KindOfFile {
    std::string path;
    FileKind kind;
};

void ExpectKinds(const std::vector<KindOfFile>& files) {
    for (const KindOfFile& file : files) {
        const FileKind kind = FileKindOf(FileBytes(file.path));
        EXPECT_EQ(kind, file.kind) << file.path << ": " << FileKindText(kind);
    }
}

FileKind KindOfText(const std::string& text) {
    return FileKindOf(std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(FileKind, OfIssuedCredentials) {
    const auto form = [](const char* name) { return CredentialPath("key-forms", name); };
    const auto damaged = [](const char* name) { return CredentialPath("damaged", name); };
    ExpectKinds({
        {CertificatePath("good"), FileKind::DerCertificate},
        {CertificatePath("mod"), FileKind::DerCertificate},
        {AuthorityPath("crl.der"), FileKind::DerRevocationList},
        {PrivateKeyPath("good"), FileKind::PemPrivateKey},
        {PrivateKeyPath("curve-key"), FileKind::PemPrivateKey},
        {form("pkcs1.pem"), FileKind::PemPrivateKey},
        {form("pkcs1.der"), FileKind::DerPrivateKey},
        {form("pkcs8.pem"), FileKind::PemPrivateKey},
        {form("pkcs8.der"), FileKind::DerPrivateKey},
        {form("encrypted-pkcs1.pem"), FileKind::PemEncryptedKey},
        {form("camellia-pkcs1.pem"), FileKind::PemEncryptedKey},
        {form("encrypted-pkcs8.pem"), FileKind::PemEncryptedKey},
        {form("encrypted-pkcs8.der"), FileKind::DerEncryptedKey},
        {form("public.pem"), FileKind::PublicKey},
        {form("public.der"), FileKind::PublicKey},
        {form("pkcs12"), FileKind::Pkcs12},
        {damaged("pem.cer"), FileKind::PemCertificate},
        {damaged("truncated.cer"), FileKind::CutOffDer},
        {damaged("truncated.key"), FileKind::PemPrivateKey},
        {damaged("empty.cer"), FileKind::Empty},
        {damaged("text.key"), FileKind::Unknown},
    });
}

// Other forms, written by openssl.
TEST(FileKind, OfOtherForms) {
    const TempDirectory directory;
    RunShell(
        directory.Path(),
        "key='" + PrivateKeyPath("good") + "' pem='" + CredentialPath("damaged", "pem.cer") +
            "'\n"
            "openssl crl -inform DER -in '" +
            AuthorityPath("crl.der") +
            "' -out list.pem\n"
            "openssl req -new -key $key -subj /CN=x -out request.pem\n"
            "openssl req -new -key $key -subj /CN=x -outform DER -out request.der\n"
            "openssl crl2pkcs7 -nocrl -certfile $pem -out p7.pem\n"
            "openssl crl2pkcs7 -nocrl -certfile $pem -outform DER -out p7.der\n"
            "openssl rsa -in $key -RSAPublicKey_out -outform DER -out rsa-public.der\n"
            "openssl ec -in '" +
            PrivateKeyPath("curve-key") +
            "' -outform DER -out curve.der\n"
            "openssl x509 -in $pem -addtrust serverAuth -trustout -out trusted.pem\n"
            "{ openssl x509 -in $pem -text; } > text-before.pem\n"
            "iconv -f UTF-8 -t UTF-16 $pem > utf16.pem\n"
            "openssl genpkey -algorithm ed25519 -out ed.key\n"
            "openssl req -x509 -new -key ed.key -subj /CN=a -outform DER -out ed.cer\n"
            "openssl req -new -key ed.key -subj /CN=a -out ed.csr\n"
            "openssl x509 -req -in ed.csr -signkey ed.key -outform DER -out ed-v1.cer 2>/dev/null");
    ExpectKinds({
        {directory / "list.pem", FileKind::PemRevocationList},
        {directory / "request.pem", FileKind::PemCertificateRequest},
        {directory / "request.der", FileKind::DerCertificateRequest},
        {directory / "p7.pem", FileKind::PemPkcs7},
        {directory / "p7.der", FileKind::DerPkcs7},
        {directory / "rsa-public.der", FileKind::PublicKey},
        {directory / "curve.der", FileKind::DerPrivateKey},
        {directory / "trusted.pem", FileKind::PemCertificate},
        {directory / "text-before.pem", FileKind::PemCertificate},
        {directory / "utf16.pem", FileKind::Utf16Text},
        {directory / "ed.cer", FileKind::UnreadableSigned},
        {directory / "ed-v1.cer", FileKind::UnreadableSigned},
    });
}

TEST(FileKind, OfPemAfterBytesThatBeginAnotherKind) {
    const std::string label = "-----BEGIN CERTIFICATE-----\n";
    EXPECT_EQ(KindOfText("0" + label), FileKind::PemCertificate);
    EXPECT_EQ(KindOfText("\xff\xfe" + label), FileKind::PemCertificate);
    EXPECT_EQ(KindOfText("\xfe\xff" + label), FileKind::PemCertificate);
    EXPECT_EQ(KindOfText("\xfe\xff"
                         "a"),
              FileKind::Utf16Text);
}

TEST(FileKind, OfOpenSsh) {
    EXPECT_EQ(KindOfText("-----BEGIN OPENSSH PRIVATE KEY-----\nx"), FileKind::OpenSshKey);
    EXPECT_EQ(KindOfText("ssh-rsa AAAA me"), FileKind::PublicKey);
}

TEST(FileKind, OfACertificateWithAByteChangedInside) {
    auto bytes = test::CertificateBytes("good");
    // The tag of the version number.
    bytes.at(8) ^= 0x01U;
    EXPECT_EQ(FileKindOf(bytes), FileKind::UnreadableSigned);
}

TEST(FileKind, OfWhatHasNoForm) {
    EXPECT_EQ(FileKindOf({}), FileKind::Empty);
    EXPECT_EQ(KindOfText("-----BEGIN "), FileKind::Unknown);
    EXPECT_EQ(KindOfText("-----BEGIN PRIVATE KEY"), FileKind::Unknown);
    EXPECT_EQ(KindOfText("0"), FileKind::CutOffDer);
    EXPECT_EQ(KindOfText(std::string("0\0", 2)), FileKind::Unknown);
}

TEST(FileKind, EveryTruncationIsOfSomeKind) {
    const auto whole = test::CertificateBytes("good");
    for (std::size_t size = 1; size < whole.size(); ++size) {
        EXPECT_EQ(FileKindOf(std::span(whole).first(size)), FileKind::CutOffDer) << size;
    }
}

}  // namespace
}  // namespace sealkeeper

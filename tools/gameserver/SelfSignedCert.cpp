/*
 * Makes an EC key and an X.509 certificate signed with that same key in memory, then saves both as
 * PEM files. Owning pointers hold the key, the certificate and the open files, so an early return
 * releases them. No file is touched until signing has succeeded, and the key is written before the
 * certificate.
 */
#include "gameserver/SelfSignedCert.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace duvuzev {

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct X509Free {
    void operator()(X509* p) const { X509_free(p); }
};
struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The certificate is its own issuer in the context. The "hash" identifier is computed from its
// public key, so the key must be set before this runs. X509_add_ext stores a copy, hence the free.
bool addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

}  // namespace

bool MakeSelfSignedCert(const std::string& dir, CertFiles& out, std::string& why) {
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_EC_gen("P-256"));
    if (!key) {
        why = "cannot make an EC key";
        return false;
    }
    std::unique_ptr<X509, X509Free> cert(X509_new());
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting an hour back lets a client whose clock runs slightly behind accept it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24L * 3600L);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    const bool extOk = addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
                       addExtension(cert.get(), NID_subject_key_identifier, "hash") &&
                       addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
    if (!extOk || X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        why = "cannot sign the certificate";
        return false;
    }

    out.certFile = dir + "/cert.pem";
    out.keyFile = dir + "/key.pem";
    {
        std::unique_ptr<std::FILE, FileClose> f(std::fopen(out.keyFile.c_str(), "wb"));
        // The mode is narrowed before any key bytes are written.
        if (!f || ::chmod(out.keyFile.c_str(), 0600) != 0 ||
            PEM_write_PrivateKey(f.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
            why = "cannot write " + out.keyFile;
            return false;
        }
    }
    std::unique_ptr<std::FILE, FileClose> f(std::fopen(out.certFile.c_str(), "wb"));
    if (!f || PEM_write_X509(f.get(), cert.get()) != 1) {
        why = "cannot write " + out.certFile;
        return false;
    }
    return true;
}

}  // namespace duvuzev

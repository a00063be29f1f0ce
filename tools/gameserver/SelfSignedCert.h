#pragma once
// A throw-away self-signed certificate for a loopback server: EC P-256, valid for a day,
// names 127.0.0.1, ::1 and localhost. The client trusts it through the "net.ca_file" setting.

#include <string>

namespace duvuzev {

struct CertFiles {
    std::string certFile;  // PEM certificate (also the CA file for the client)
    std::string keyFile;   // PEM private key, readable by its owner only
};

// Writes "cert.pem" and "key.pem" into `dir`; false with a reason when it cannot.
bool MakeSelfSignedCert(const std::string& dir, CertFiles& out, std::string& why);

}  // namespace duvuzev

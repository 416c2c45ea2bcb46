#!/bin/bash
# Creates the certificates of an installation.
#
#   scripts/create-certificates.sh FOLDER [NAME...]
#
# NAME is a host name or address under which the services are reached, besides localhost and 127.0.0.1.
#
#   ca.pem                  BRAVINE_CA_CERT          the authority that services and clients trust
#   ca-key.pem                                       its key, which only this script needs
#   server.pem              BRAVINE_SERVER_CERT      the services' certificate, as servers and as clients
#   server-key.pem          BRAVINE_SERVER_CERT_KEY  its key
#   certificateKeyFile.pem  BRAVINE_CERT_KEY         that certificate and its key in one file, for the database
#
# An authority found in FOLDER is kept, so that clients go on trusting the installation. The services' certificate is
# issued again when it lacks a NAME or is about to expire; it then carries the names given in that call.
set -euo pipefail

readonly AUTHORITY_DAYS=7300 SERVER_DAYS=3650 RENEWAL_SECONDS=$((30 * 24 * 3600))

fail() {
    echo "$1" >&2
    exit 2
}

is_address() {
    [[ $1 =~ ^[0-9]+(\.[0-9]+){3}$ || $1 =~ ^[0-9A-Fa-f.]*:[0-9A-Fa-f:.]+$ ]]
}

quietly() {
    "$@" 2>"$work/errors" || fail "$(cat "$work/errors")"
}

create_authority() {
    quietly openssl req -config /dev/null -x509 -days "$AUTHORITY_DAYS" \
        -newkey ec -pkeyopt ec_paramgen_curve:P-256 -noenc -keyout "$work/ca-key.pem" -out "$work/ca.pem" \
        -subj "/CN=Bravine authority $(openssl rand -hex 4)" \
        -addext "basicConstraints=critical,CA:TRUE,pathlen:0" -addext "keyUsage=critical,keyCertSign,cRLSign"
    chmod 644 "$work/ca.pem"
    mv "$work/ca-key.pem" "$work/ca.pem" .
}

server_certificate_serves() {
    [[ -f server.pem && -f server-key.pem && -f certificateKeyFile.pem ]] || return 1
    local name check
    for name in "${names[@]}"; do
        is_address "$name" && check=-verify_ip || check=-verify_hostname
        openssl verify -CAfile ca.pem "$check" "$name" server.pem &>/dev/null || return 1
    done
    openssl x509 -in server.pem -checkend "$RENEWAL_SECONDS" &>/dev/null
}

create_server_certificate() {
    [[ -f ca-key.pem ]] || fail "A new certificate is needed, but the authority's key is missing: $PWD/ca-key.pem"
    local name alternatives=
    for name in "${names[@]}"; do
        is_address "$name" && alternatives+=",IP:$name" || alternatives+=",DNS:$name"
    done

    # The service host reads its key in the PKCS #1 form only.
    quietly openssl genrsa -traditional -out "$work/server-key.pem" 2048
    quietly openssl req -config /dev/null -x509 -days "$SERVER_DAYS" -CA ca.pem -CAkey ca-key.pem \
        -key "$work/server-key.pem" -out "$work/server.pem" -subj "/CN=Bravine services" \
        -addext "basicConstraints=critical,CA:FALSE" -addext "keyUsage=critical,digitalSignature,keyEncipherment" \
        -addext "extendedKeyUsage=serverAuth,clientAuth" -addext "subjectAltName=${alternatives#,}"
    cat "$work/server.pem" "$work/server-key.pem" >"$work/certificateKeyFile.pem"
    chmod 644 "$work/server.pem"
    mv "$work/server-key.pem" "$work/certificateKeyFile.pem" "$work/server.pem" .
}

[[ $# -ge 1 && $1 != -* ]] || fail "Usage: scripts/create-certificates.sh FOLDER [NAME...]"
names=(localhost 127.0.0.1 "${@:2}")
for name in "${names[@]}"; do
    is_address "$name" || [[ $name =~ ^[A-Za-z0-9_][A-Za-z0-9_.-]*$ ]] || fail "Not a host name or address: $name"
done

mkdir -p "$1"
cd "$1"
umask 077
work=$(mktemp -d -p "$PWD")
trap 'rm -rf "$work"' EXIT

[[ -f ca.pem ]] || create_authority
if ! server_certificate_serves; then
    create_server_certificate
    echo "Created certificates for ${names[*]} in $PWD"
fi

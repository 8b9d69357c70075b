#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Serves the built page on this machine for ./web.sh --serve: the folder's address
# opens the program, never a listing of its files; each file goes with the type a
# browser needs, and is checked again at each visit, so that a new build shows at
# once. Its text and module go compressed to a browser that takes gzip, as a web
# server sends them. No page of another address may show it in a frame: the policy
# that says so is one a server sends, never one a page's <meta> can give. Prints the
# address it really listens on.
#     serve-page.py <folder> [port]    (without one, 8000, or any free port if that is taken)
import functools
import gzip
import hashlib
import http.server
import io
import os
import sys
import threading

PAGE = 'setclass.html'
# What a web server compresses; pictures are compressed already.
COMPRESSED = ('.html', '.css', '.js', '.wasm', '.svg', '.webmanifest')


# Each file's bytes compressed once, as a web server keeps them compressed, rather than
# at every request: at the highest level that took 11 ms for the module alone, before
# its first byte went. Kept by their digest, so that a file built anew is compressed anew.
_compressed = {}
_compressed_lock = threading.Lock()


def compressed_once(digest, body):
    with _compressed_lock:
        known = _compressed.get(digest)
    if known is None:
        known = gzip.compress(body, mtime=0)
        with _compressed_lock:
            # The few builds of one session's serving, never more than a handful of files each.
            if len(_compressed) > 256:
                _compressed.clear()
            _compressed[digest] = known
    return known


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.js': 'text/javascript', '.wasm': 'application/wasm',
                      '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml'}

    def send_head(self):
        path, _, query = self.path.partition('?')
        if path == '/':
            self.send_response(302)
            self.send_header('Location', '/' + PAGE + ('?' + query if query else ''))
            self.send_header('Content-Length', '0')
            self.end_headers()
            return None
        file = self.translate_path(path)
        if not os.path.isfile(file):
            return super().send_head()
        with open(file, 'rb') as source:
            body = source.read()
        compressed = file.endswith(COMPRESSED)
        gzipped = compressed and 'gzip' in self.headers.get('Accept-Encoding', '')
        # The bytes themselves are the validator: a file built again within the second
        # it was last sent in still differs, where a date, in whole seconds, would not.
        digest = hashlib.sha256(body).hexdigest()[:32]
        if gzipped:
            body = compressed_once(digest, body)
            digest = 'gz-' + digest
        tag = '"' + digest + '"'
        if tag in [each.strip() for each in self.headers.get('If-None-Match', '').split(',')]:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(file))
        if gzipped:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('ETag', tag)
        if compressed:
            self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return io.BytesIO(body)

    def list_directory(self, path):
        self.send_error(404)
        return None

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        # frame-ancestors for every browser that reads it, X-Frame-Options for older ones.
        self.send_header('Content-Security-Policy', "frame-ancestors 'self'")
        self.send_header('X-Frame-Options', 'SAMEORIGIN')
        super().end_headers()


def main():
    folder = sys.argv[1]
    asked = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] else None
    handler = functools.partial(PageHandler, directory=folder)
    server = None
    for port in [int(asked)] if asked else [8000, 0]:
        try:
            server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
            break
        except OSError as error:
            reason = error.strerror
    if server is None:
        sys.exit(f'Port {asked} on 127.0.0.1 cannot be used ({reason}): choose another with PORT=...')
    # 127.0.0.1 rather than localhost, which may name the IPv6 address first, where nothing listens.
    print(f'Open http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C ends the server)', flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()

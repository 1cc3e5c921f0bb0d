#!/usr/bin/env python3
"""usage: relay.py SERVER-URL CONTROL-FILE

Passes requests on to the server, and prints its own address. While the control file names an action, the server
takes each request for it, but its reply is lost on the way back: the connection closes with no answer."""
import http.client
import http.server
import sys
import urllib.parse

target = urllib.parse.urlsplit(sys.argv[1])
control = sys.argv[2]


def lost_action():
    try:
        with open(control) as file:
            return file.read().strip()
    except FileNotFoundError:
        return ""


class Relay(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.relay(None)

    def do_POST(self):
        self.relay(self.rfile.read(int(self.headers.get("Content-Length", 0))))

    def relay(self, body):
        headers = {key: value for key, value in self.headers.items() if key.lower() not in ("host", "connection")}
        server = http.client.HTTPConnection(target.hostname, target.port)
        server.request(self.command, self.path, body, headers)
        reply = server.getresponse()
        answer = reply.read()
        server.close()
        lost = lost_action()
        if lost and self.path.rstrip("/").endswith("/" + lost):
            self.close_connection = True
            return
        self.send_response(reply.status)
        for key, value in reply.getheaders():
            if key.lower() not in ("content-length", "connection", "transfer-encoding"):
                self.send_header(key, value)
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *arguments):
        pass


relay = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Relay)
print(f"http://127.0.0.1:{relay.server_address[1]}/", flush=True)
relay.serve_forever()

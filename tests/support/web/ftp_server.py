#!/usr/bin/python3
"""FTP server for the FTP client tests, on 127.0.0.1 with a port the system picks.

  ftp_server.py [--slow] ROOT USER PASSWORD [TYPELOG]

Serves ROOT to one user with every right. Prints "PORT <n>" once it listens and
serves until it is terminated. With TYPELOG, every TYPE command the server receives
is appended to that file, one argument a line, so tests can tell text from image
transfers. With --slow, downloads come at two bytes a second.
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    args = [a for a in sys.argv[1:] if a != "--slow"]
    root, user, password = args[0:3]
    type_log = args[3] if len(args) > 3 else None

    class Handler(FTPHandler):
        def ftp_TYPE(self, line):
            if type_log:
                with open(type_log, "a") as f:
                    f.write(line.strip() + "\n")
            return super().ftp_TYPE(line)

    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    if "--slow" in sys.argv:

        class Slow(ThrottledDTPHandler):
            write_limit = 2

        Handler.dtp_handler = Slow
    Handler.banner = "test server ready"
    Handler.auth_failed_timeout = 0  # answer a wrong password at once
    logging.basicConfig(level=logging.ERROR)
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT", server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

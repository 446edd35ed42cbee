#!/usr/bin/env python3
# The real program on a pseudo-terminal under a flood of hostile lines: calls, paths and texts
# with control bytes and bytes of 127 and above. Nothing the station writes may carry a byte a
# text-mode TNC could take for a command, other than the station's own attention characters
# (control-C) at the start of its own command sequences; the good lines are still answered.
# usage: hostile_flood_test.py QEVA_BINARY STATION_DATA_FOLDER
import os, random, re, select, shutil, subprocess, sys, tempfile, time, tty

binary, station = sys.argv[1], sys.argv[2]
SECONDS, RATE = 5, 100
rng = random.Random(30)
work = tempfile.mkdtemp(prefix='qeva-flood-')
data = os.path.join(work, 'data')
shutil.copytree(station, data)
p = subprocess.Popen([binary, '--headless', '--dir', data, '--com1', 'pty', '--run-seconds', str(SECONDS + 8)],
                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
try:
    slave = None
    end = time.time() + 10
    while time.time() < end and not slave:
        m = re.search(r'COM1 is (\S+)', p.stderr.readline().decode(errors='replace'))
        slave = m.group(1) if m else None
    if not slave:
        sys.exit('the station printed no pseudo-terminal')
    fd = os.open(slave, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
    tty.setraw(fd)
    written = bytearray()
    command_mode = False

    def serve(timeout):
        # A TAPR-style TNC: control-C and every command line in command mode answer "cmd:".
        global command_mode
        if not select.select([fd], [], [], timeout)[0]:
            return
        try:
            got = os.read(fd, 65536)
        except (BlockingIOError, OSError):
            return
        start = len(written)
        written.extend(got)
        reply = b''
        for i, b in enumerate(got):
            if b == 3:
                command_mode = True
                reply += b'\r\ncmd:'
            elif b == 13 and command_mode:
                line = written[:start + i].rsplit(b'\r', 1)[-1].rsplit(b'\x03', 1)[-1]
                if line.strip().lower() in (b'conv', b'k'):
                    command_mode = False
                else:
                    reply += b'\r\ncmd:'
        if reply:
            os.write(fd, reply)

    hostile = b'\x01\x03\x04\x07\x08\x11\x13\x18\x1b\x7f\xff'

    def call():
        c = bytearray(b'QQ%d%s' % (rng.randrange(10), bytes(rng.choice(b'ABCDEFGH') for _ in range(3))))
        if rng.random() < 0.5:
            c[rng.randrange(1, len(c))] = rng.choice(hostile)
        return bytes(c)

    def junk(n):
        return bytes(rng.choice(hostile) if rng.random() < 0.3 else rng.randrange(32, 127) for _ in range(n))

    end = time.time() + 3
    while time.time() < end:  # the station sets its TNC up
        serve(0.05)
    start = time.time()
    for n in range(SECONDS * RATE):
        path = rng.choice([b'QEVA', b'QEVA,RELAY*', b'QEVA,R' + bytes([rng.choice(hostile)]) + b'LAY'])
        info = rng.choice([b'QQ0OWN   :' + junk(20) + b'{' + bytes([rng.choice(b'12' + hostile)]),
                           b'!3900.00N/07630.00W>' + junk(20), b'BLN1     :' + junk(20)])
        line = call() + b'>' + path + b':' + info + b'\r'
        while line:
            try:
                line = line[os.write(fd, line):]
            except BlockingIOError:
                serve(0.01)
        while time.time() < start + (n + 1) / RATE:
            serve(0.002)
    end = time.time() + 2
    while time.time() < end:
        serve(0.05)
finally:
    p.terminate()
    p.wait(timeout=20)
    shutil.rmtree(work, ignore_errors=True)

w = bytes(written)
bad = [i for i, b in enumerate(w)
       if not (32 <= b < 127 or b == 13 or (b == 10 and i and w[i - 1] == 13) or b == 3)]
if bad:
    sys.exit('bytes a TNC may obey: ' + repr(w[max(0, bad[0] - 20):bad[0] + 20]))
# Each control-C begins one of the station's own command sequences (set-up, beacon).
for m in re.finditer(rb'\x03', w):
    follow = w[m.end():m.end() + 6]
    if not re.match(rb'(\x03|\r|MYCALL|[A-Z]{2,}|$)', follow):
        sys.exit('an attention character inside a line: ' + repr(w[max(0, m.start() - 20):m.start() + 20]))
answers = len(re.findall(rb':(ack|rej)', w))
if answers < 20:
    sys.exit(f'only {answers} answers: the good lines were not handled')
print(f'{len(w)} bytes written, {answers} answers, none carrying a byte a TNC could obey')

#!/usr/bin/env python3
"""Writes the game's placeholder sound clips to assets/audio/: short 8-bit mono tones, one per
clip, so every clip index the game plays has something to play. Standard library only.

    tools/generate_sounds.py           # write the clips
    tools/generate_sounds.py --check   # exit 1 when a committed clip differs from the script
"""
import io
import math
import pathlib
import sys
import wave

RATE = 11025
OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "audio"

# name: (seconds, list of (start frequency, end frequency) segments played in turn, loudness)
CLIPS = {
    "bgm_intro": (3.0, [(262, 262), (330, 330), (392, 392), (523, 523)], 0.25),
    "bgm_stage": (3.0, [(220, 220), (277, 277), (330, 330), (277, 277)], 0.25),
    "bgm_boss": (3.0, [(147, 147), (156, 156), (147, 147), (139, 139)], 0.3),
    "fx_hit": (0.06, [(900, 300)], 0.6),
    "fx_die": (0.2, [(400, 90)], 0.6),
    "fx_shoot": (0.12, [(1200, 600)], 0.5),
    "fx_skill": (0.4, [(300, 1200)], 0.5),
    "fx_summon": (0.3, [(500, 500), (750, 750)], 0.5),
    "fx_teleport": (0.25, [(200, 1600)], 0.4),
    "fx_breath": (0.5, [(180, 120), (120, 70)], 0.55),
    "ui_chime": (0.35, [(880, 880), (1320, 1320)], 0.4),
    "ui_click": (0.08, [(1500, 1500)], 0.4),
    "ui_fanfare": (0.6, [(523, 523), (659, 659), (784, 784), (1047, 1047)], 0.45),
}


def render(seconds, segments, loudness):
    frames = int(round(seconds * RATE))
    per = max(1, frames // len(segments))
    data = bytearray()
    phase = 0.0
    for i in range(frames):
        seg = min(i // per, len(segments) - 1)
        f0, f1 = segments[seg]
        t = (i - seg * per) / per
        phase += 2 * math.pi * (f0 + (f1 - f0) * t) / RATE
        fade = min(1.0, i / 40, (frames - i) / 40)  # no clicks at either end
        data.append(int(128 + 127 * loudness * fade * math.sin(phase)))
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(data))
    return buf.getvalue()


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, spec in CLIPS.items():
        path = OUT / f"{name}.wav"
        clip = render(*spec)
        if check:
            if not path.exists() or path.read_bytes() != clip:
                stale.append(path.name)
        else:
            OUT.mkdir(parents=True, exist_ok=True)
            path.write_bytes(clip)
    if stale:
        print("clips that differ from the script:", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

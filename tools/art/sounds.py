"""Synthesised sounds: short, clean, 44.1 kHz 16-bit mono PCM."""
import math

import numpy as np

from artlib import RATE, fade, t_axis, write_wav

rng = np.random.default_rng(20261213)


def biquad(x, kind, f0, q=0.707):
    """RBJ cookbook filter: 'low', 'high' or 'band' (constant peak gain)."""
    w0 = 2 * math.pi * f0 / RATE
    alpha = math.sin(w0) / (2 * q)
    c = math.cos(w0)
    if kind == "low":
        b = [(1 - c) / 2, 1 - c, (1 - c) / 2]
    elif kind == "high":
        b = [(1 + c) / 2, -(1 + c), (1 + c) / 2]
    else:
        b = [alpha, 0.0, -alpha]
    a = [1 + alpha, -2 * c, 1 - alpha]
    b = [v / a[0] for v in b]
    a1, a2 = a[1] / a[0], a[2] / a[0]
    y = np.zeros(len(x))
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2 = b
    for i, xi in enumerate(x):
        yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, xi, y1, yi
        y[i] = yi
    return y


def noise(seconds):
    return rng.uniform(-1, 1, int(RATE * seconds))


def env_exp(n, tau):
    return np.exp(-np.arange(n) / (RATE * tau))


def osc(freq, kind="sine"):
    """Oscillator following an array of instantaneous frequencies."""
    phase = 2 * math.pi * np.cumsum(freq) / RATE
    if kind == "saw":
        return 2 * ((phase / (2 * math.pi)) % 1.0) - 1
    if kind == "square":
        return np.sign(np.sin(phase))
    return np.sin(phase)


def place(total, clip, at):
    out = np.zeros(int(RATE * total))
    clip = fade(clip, 0, 4)  # no click where the clip is cut off
    i = int(RATE * at)
    n = min(len(clip), len(out) - i)
    out[i:i + n] += clip[:n]
    return out


def typewriter():
    # a hard strike: bright click, the key's rattle and a short body knock
    strike = biquad(noise(0.012), "high", 2500) * env_exp(int(RATE * 0.012), 0.0025)
    rattle = biquad(noise(0.05), "band", 3800, 4) * env_exp(int(RATE * 0.05), 0.008)
    n = int(RATE * 0.08)
    knock = np.sin(2 * math.pi * 180 * np.arange(n) / RATE) * env_exp(n, 0.012)
    s = place(0.14, strike, 0) + place(0.14, rattle * 0.6, 0.002) + place(0.14, knock * 0.5, 0)
    s += place(0.14, strike * 0.35, 0.045)  # the type bar falling back
    return fade(s, 0, 20)


def explosion():
    d = 1.3
    n = int(RATE * d)
    rumble = biquad(noise(d), "low", 300) * env_exp(n, 0.35)
    crack = biquad(noise(0.2), "low", 3000) * env_exp(int(RATE * 0.2), 0.04)
    t = np.arange(n) / RATE
    boom = np.sin(2 * math.pi * (70 - 30 * t) * t) * env_exp(n, 0.25)
    s = rumble * 2.0 + place(d, crack, 0) * 0.8 + boom * 0.9
    return fade(s, 1, 300)


def quack():
    d = 0.26
    t = t_axis(d)
    f = 420 - 120 * t / d
    buzz = osc(f, "saw")
    nasal = biquad(buzz, "band", 1100, 3) + 0.7 * biquad(buzz, "band", 2600, 4)
    env = np.minimum(1, t / 0.02) * np.exp(-np.maximum(0, t - 0.08) / 0.07)
    return fade(nasal * env, 2, 30)


def bark():
    def woof(f0, d):
        t = t_axis(d)
        f = f0 * (1.25 - 0.45 * t / d)
        voice = osc(f, "saw") + 0.3 * noise(d)
        shaped = biquad(voice, "band", 700, 2) + 0.6 * biquad(voice, "band", 1600, 3)
        env = np.minimum(1, t / 0.012) * np.exp(-t / 0.07)
        return shaped * env
    s = place(0.55, woof(330, 0.18), 0) + place(0.55, woof(300, 0.2), 0.26)
    return fade(s, 1, 30)


def meow():
    d = 0.7
    t = t_axis(d)
    u = t / d
    f = 520 + 330 * np.sin(math.pi * np.minimum(1, u * 1.4)) ** 1.5 - 60 * u
    voice = osc(f, "saw")
    # the vowel opens from "mi" to "ao"
    hi = biquad(voice, "band", 2400, 5) * (1 - u)
    mid = biquad(voice, "band", 900, 3) * (0.4 + u)
    env = np.minimum(1, t / 0.06) * np.minimum(1, (d - t) / 0.2)
    return fade((hi + mid) * env, 5, 40)


def photon():
    d = 0.32
    t = t_axis(d)
    f = 2200 * np.exp(-t / 0.09) + 180
    s = osc(f) + 0.25 * osc(f * 1.5)
    return fade(s * np.exp(-t / 0.14), 1, 30)


def photon2():
    d = 0.36
    t = t_axis(d)
    f = 300 * np.exp(t / 0.13)
    s = osc(f, "square") * 0.35 + osc(f * 1.01) * 0.65
    s *= 0.6 + 0.4 * np.sin(2 * math.pi * 32 * t)
    s = biquad(s, "low", 6000)
    return fade(s * np.minimum(1, (d - t) / 0.1), 2, 20)


def whistle():
    d = 0.75
    t = t_axis(d)
    f = 1700 + 500 * np.minimum(1, t / 0.25) + 40 * np.sin(2 * math.pi * 6 * t)
    tone = osc(f)
    breath = biquad(noise(d), "band", 2200, 3) * 0.08
    env = np.minimum(1, t / 0.05) * np.minimum(1, (d - t) / 0.15)
    return fade((tone + breath) * env, 5, 30)


def chime():
    d = 1.6
    t = t_axis(d)
    s = np.zeros_like(t)
    for ratio, amp, tau in [(1, 1.0, 0.9), (2.76, 0.5, 0.45), (5.4, 0.25, 0.25),
                            (8.93, 0.12, 0.15), (2.0, 0.3, 0.7)]:
        s += amp * np.sin(2 * math.pi * 1046.5 * ratio * t) * np.exp(-t / tau)
    s *= np.minimum(1, t / 0.002)
    return fade(s, 0, 100)


def bubble():
    def blop(f0, d):
        t = t_axis(d)
        f = f0 * (1 + 2.5 * t / d)
        return osc(f) * np.minimum(1, t / 0.003) * np.exp(-t / (d / 3))
    s = place(0.3, blop(380, 0.09), 0) + place(0.3, blop(520, 0.07) * 0.6, 0.13)
    return fade(s, 0, 20)


def machine_gun():
    d = 0.8
    s = np.zeros(int(RATE * d))
    for k in range(9):
        crack = biquad(noise(0.06), "low", 4000) * env_exp(int(RATE * 0.06), 0.012)
        n = int(RATE * 0.07)
        thump = np.sin(2 * math.pi * 95 * np.arange(n) / RATE) * env_exp(n, 0.02)
        s += place(d, crack * (1.0 - 0.03 * k), k * 0.075)
        s += place(d, thump * 0.7, k * 0.075)
    return fade(s, 0, 40)


def silence(path, wh):
    # two channels, 16 bit, 44.1 kHz, 147456 bytes of zero samples
    write_wav(path, np.zeros(147456 // 4), channels=2, peak=None)


def _maker(fn):
    return lambda path, wh: write_wav(path, fn())


MAKERS = {
    "silence.wav": silence,
    "typewriter.wav": _maker(typewriter),
    "explosion1.wav": _maker(explosion),
    "quack1.wav": _maker(quack),
    "bark.wav": _maker(bark),
    "meow.wav": _maker(meow),
    "photon.wav": _maker(photon),
    "photon2.wav": _maker(photon2),
    "whistle.wav": _maker(whistle),
    "chime1.wav": _maker(chime),
    "bubble2.wav": _maker(bubble),
    "machineGun2.wav": _maker(machine_gun),
}

#!/bin/bash
# Makes the game's sounds in assets/sounds/ from nothing but Debian's sox and flite:
#   tools/make_sounds.sh            writes every sound
#   tools/make_sounds.sh Pop Cash   writes only those
# Effects are 44.1 kHz mono 16-bit WAV, the music loop 44.1 kHz stereo Ogg Vorbis. Each sound gets a fade-in of
# a few milliseconds (no hard attack), its peak set to -3 dBFS, and sounds that stay loud for long
# (hiss, whirr) are turned down until their RMS is at most -16 dBFS, so nothing stands out.
# sox runs in repeatable mode (-R) and flite is deterministic: the same script gives the same files, noise
# included.
set -euo pipefail

command -v sox >/dev/null || { echo "needs sox (apt-get install sox)" >&2; exit 1; }
command -v flite >/dev/null || { echo "needs flite (apt-get install flite)" >&2; exit 1; }
sox -h 2>/dev/null | grep -q 'FILE FORMATS:.* vorbis' || { echo "needs sox's Vorbis encoder (apt-get install libsox-fmt-base)" >&2; exit 1; }

OUT="$(cd "$(dirname "$0")/.." && pwd)/assets/sounds"
mkdir -p "$OUT"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT

R=44100
SOX=(sox -R -V1)
RMS_CEILING_DB=-16

# gen FILE EFFECTS...: a mono float file made from silence by the effects (synth first), 12 dB below
# full scale. sox works in fixed point and clips at full scale, so every part starts with room for a
# few others to be summed with it; finish sets the level of the whole.
gen() { local f="$1"; shift; "${SOX[@]}" -n -r $R -c 1 -b 32 -e floating-point "$f" "$@" gain "${GEN_TAIL:--12}"; }
# mix OUT IN...: the inputs summed (not averaged), as float.
mix() { local o="$1"; shift; "${SOX[@]}" -m $(printf -- '-v 1 %s ' "$@") -b 32 -e floating-point "$o"; }
# at FILE SECONDS: the file delayed by SECONDS (written in place).
at() { "${SOX[@]}" "$1" "$1.tmp.wav" pad "$2" 0 && mv "$1.tmp.wav" "$1"; }
# cat OUT IN...: the inputs one after another.
cat_() { local o="$1"; shift; "${SOX[@]}" "$@" -b 32 -e floating-point "$o"; }

rms_db() { "${SOX[@]}" "$1" -n stat 2>&1 | awk '/RMS +amplitude/ { if ($3 > 0) print 20 * log($3) / log(10); else print -200 }'; }

# finish IN NAME [CHANNELS]: trims leading silence, fades in and out softly, levels, writes NAME.wav.
finish() {
    local in="$1" name="$2" ch="${3:-1}"
    "${SOX[@]}" "$in" -b 32 -e floating-point "$T/f0.wav" norm -6 silence 1 0.0005 -55d highpass 30
    "${SOX[@]}" "$T/f0.wav" "$T/f1.wav" fade h 0.004 -0 0.012 norm -3
    local db gain=0
    db=$(rms_db "$T/f1.wav")
    gain=$(awk -v r="$db" -v c=$RMS_CEILING_DB 'BEGIN { print (r > c) ? c - r : 0 }')
    "${SOX[@]}" "$T/f1.wav" -r $R -c "$ch" -b 16 -e signed-integer "$OUT/$name.wav" gain "$gain"
}

# ---- instruments ----

# bell OUT FREQ SECONDS [GAIN_DB]: a struck bell: the tone with inharmonic partials, long decay.
bell() {
    local o="$1" f="$2" d="$3" g="${4:-0}"
    gen "$T/b1.wav" synth "$d" sine "$f" fade h 0.002 "$d" "$d"
    gen "$T/b2.wav" synth "$d" sine "$(awk -v f="$f" 'BEGIN{print f*2.76}')" fade h 0.002 "$d" "$d" gain -12
    gen "$T/b3.wav" synth "$(awk -v d="$d" 'BEGIN{print d/3}')" sine "$(awk -v f="$f" 'BEGIN{print f*5.4}')" \
        fade h 0.001 -0 0.1 gain -20
    mix "$o.raw.wav" "$T/b1.wav" "$T/b2.wav" "$T/b3.wav"
    "${SOX[@]}" "$o.raw.wav" "$o" gain "$g"
}
# xylo OUT NOTE SECONDS [GAIN_DB]: a soft mallet note: a plucked tone rounded off by a sine and a
# low-pass, decaying within SECONDS (so that notes laid end to end never click).
xylo() {
    local o="$1" n="$2" d="$3" g="${4:-0}"
    gen "$T/x1.wav" synth "$d" pluck "$n" lowpass 3200 lowpass 6000 fade h 0.003 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.6}')"
    gen "$T/x2.wav" synth "$d" sine "$n" fade h 0.003 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.9}')" gain -8
    mix "$o.raw.wav" "$T/x1.wav" "$T/x2.wav"
    "${SOX[@]}" "$o.raw.wav" "$o" gain "$g"
}
# bubble OUT SECONDS FROM TO: one rising bubble blip.
bubble() { gen "$1" synth "$2" sine "$3-$4" fade q 0.003 "$2" "$(awk -v d="$2" 'BEGIN{print d*0.7}')"; }
# noise OUT SECONDS KIND EFFECTS...: shaped noise. Full-scale noise overshoots in a filter, so half of
# the headroom comes before the effects.
noise() { local o="$1" d="$2" k="$3"; shift 3; GEN_TAIL=-6 gen "$o" synth "$d" "$k" gain -6 "$@"; }
# voice OUT TEXT [STRETCH]: a friendly, clear voice: flite's "slt" speaker, a little slower and higher than her
# default and with a livelier melody, then warmed (a low-mid lift, a softer top) and given a small room.
voice() {
    flite -voice slt --setf duration_stretch="${3:-1.1}" --setf int_f0_target_mean=225 --setf int_f0_target_stddev=40 \
        -t "$2" -o "$T/v.wav"
    "${SOX[@]}" "$T/v.wav" -r $R -b 32 -e floating-point "$T/v1.wav" silence 1 0.005 -45d reverse silence 1 0.005 -45d reverse
    "${SOX[@]}" "$T/v1.wav" "$1" fade h 0.005 -0 0.04 highpass 100 lowpass 7000 equalizer 250 1.2q +2 \
        equalizer 3000 1q -1.5 pad 0 0.12 reverb 12 50 40 gain -12
}

# ---- effects ----

make_Click() {
    gen "$T/a.wav" synth 0.045 sine 1500-750 fade h 0.001 0.045 0.04
    noise "$T/b.wav" 0.012 pinknoise highpass 2500 fade h 0.0005 0.012 0.011 gain -14
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Click
}
make_Pop() {
    bubble "$T/a.wav" 0.09 260 1150
    gen "$T/b.wav" synth 0.05 sine 520-2300 fade q 0.002 0.05 0.04 gain -16
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Pop
}
make_Happy() {
    local notes=(C5 E5 G5 C6) i=0 files=()
    for n in "${notes[@]}"; do
        xylo "$T/h$i.wav" "$n" 0.5; at "$T/h$i.wav" "$(awk -v i=$i 'BEGIN{print i*0.09}')"; files+=("$T/h$i.wav"); i=$((i+1))
    done
    xylo "$T/h9.wav" E6 0.45 -4; at "$T/h9.wav" 0.27; files+=("$T/h9.wav")
    mix "$T/c.wav" "${files[@]}"; finish "$T/c.wav" Happy
}
make_Sparkle() {
    local notes=(2637 3322 3951 5274 4699) i=0 files=()
    for f in "${notes[@]}"; do
        bell "$T/s$i.wav" "$f" 0.35 -$((i*2)); at "$T/s$i.wav" "$(awk -v i=$i 'BEGIN{print i*0.055}')"
        files+=("$T/s$i.wav"); i=$((i+1))
    done
    mix "$T/c.wav" "${files[@]}"
    "${SOX[@]}" "$T/c.wav" "$T/d.wav" pad 0 0.25 reverb 30 50 60 lowpass 9000
    finish "$T/d.wav" Sparkle
}
# boil FILE SECONDS BUBBLES...: bubbles over a low simmer. Each bubble is "start:hz:ms" and rises an
# octave while it dies away, as a bubble does when it bursts; big ones are low and long, small ones
# high and short, at uneven times so that it bubbles rather than ticks.
boil() {
    local o="$1" d="$2"; shift 2
    local i=0 files=() b t f ms
    for b in "$@"; do
        IFS=: read -r t f ms <<<"$b"
        local sec; sec=$(awk -v m="$ms" 'BEGIN{print m/1000}')
        gen "$T/bb$i.wav" synth "$sec" sine "$f/$((f * 2))" fade p 0.002 "$sec" "$(awk -v s="$sec" 'BEGIN{print s*0.8}')" \
            gain "$(awk -v f="$f" 'BEGIN{print -(f-300)/120}')"
        at "$T/bb$i.wav" "$t"; files+=("$T/bb$i.wav"); i=$((i+1))
    done
    noise "$T/simmer.wav" "$d" brownnoise bandpass 450 1.2q tremolo 7 70 fade h 0.05 -0 0.15 gain -10
    mix "$o" "${files[@]}" "$T/simmer.wav"
}
make_Boil1() {
    boil "$T/c.wav" 0.75 0:420:60 0.05:760:30 0.11:520:45 0.14:980:22 0.2:380:70 0.27:880:25 0.31:610:40 \
        0.36:450:55 0.42:1050:20 0.45:700:35 0.51:400:65 0.57:900:25 0.6:560:45 0.66:1000:20
    finish "$T/c.wav" Boil1
}
make_Boil2() {
    boil "$T/c.wav" 0.3 0:480:50 0.04:900:25 0.09:620:40 0.14:1100:20 0.17:430:55 0.22:820:28
    finish "$T/c.wav" Boil2
}
make_Burn() {
    noise "$T/a.wav" 0.7 whitenoise highpass 2500 lowpass 7000 tremolo 23 40 fade h 0.03 -0 0.3
    noise "$T/b.wav" 0.7 pinknoise bandpass 1200 1q tremolo 7 50 fade h 0.05 -0 0.3 gain -8
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Burn
}
make_Cash() {  # "ka-ching": the drawer's clunk and slide, the bell, then coins settling
    gen "$T/ka1.wav" synth 0.06 sine 240-150 fade h 0.001 0.06 0.055
    noise "$T/ka2.wav" 0.03 pinknoise bandpass 1500 1.2q fade h 0.0005 0.03 0.028 gain -2
    noise "$T/ka3.wav" 0.12 pinknoise bandpass 2500 2q tremolo 45 90 fade h 0.005 0.12 0.06 gain -12; at "$T/ka3.wav" 0.02
    bell "$T/a.wav" 2093 0.7; at "$T/a.wav" 0.07
    bell "$T/a2.wav" 2637 0.6 -3; at "$T/a2.wav" 0.085
    local starts=(0.22 0.26 0.29 0.34 0.37 0.42 0.47) freqs=(4200 5100 3900 4700 5600 4300 4900) i files=()
    for i in "${!starts[@]}"; do
        gen "$T/k$i.wav" synth 0.05 sine "${freqs[$i]}" fade h 0.0005 0.05 0.048 gain -$((8 + i))
        at "$T/k$i.wav" "${starts[$i]}"; files+=("$T/k$i.wav")
    done
    mix "$T/c.wav" "$T/ka1.wav" "$T/ka2.wav" "$T/ka3.wav" "$T/a.wav" "$T/a2.wav" "${files[@]}"; finish "$T/c.wav" Cash
}
make_Cups() {
    clink() {
        gen "$T/p1.wav" synth 0.25 sine 2400 fade h 0.001 0.25 0.24
        gen "$T/p2.wav" synth 0.18 sine 3720 fade h 0.001 0.18 0.17 gain -6
        gen "$T/p3.wav" synth 0.1 sine 5150 fade h 0.001 0.1 0.095 gain -10
        mix "$1" "$T/p1.wav" "$T/p2.wav" "$T/p3.wav"
    }
    clink "$T/a.wav"; clink "$T/b.wav"; "${SOX[@]}" "$T/b.wav" "$T/b2.wav" gain -4 pitch 60; at "$T/b2.wav" 0.12
    mix "$T/c.wav" "$T/a.wav" "$T/b2.wav"; finish "$T/c.wav" Cups
}
make_Cut() {  # the knife through and onto a wooden board: a snap and a woody knock
    noise "$T/a.wav" 0.01 whitenoise highpass 3000 fade h 0.0005 0.01 0.009 gain -6
    gen "$T/b.wav" synth 0.07 sine 560-330 fade h 0.001 0.07 0.065
    gen "$T/d.wav" synth 0.05 sine 180-120 fade h 0.001 0.05 0.045 gain -6
    noise "$T/e.wav" 0.03 pinknoise bandpass 1100 2q fade h 0.0005 0.03 0.028 gain -8
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "$T/d.wav" "$T/e.wav"; finish "$T/c.wav" Cut
}
make_Dough() {  # squeezed dough: a wet squelch that opens and closes, and a soft plop
    noise "$T/a.wav" 0.32 pinknoise sinc 350-1300 tremolo 13 85 fade q 0.03 -0 0.12
    gen "$T/b.wav" synth 0.12 sine 340-180 fade q 0.01 0.12 0.08 gain -4; at "$T/b.wav" 0.2
    gen "$T/d.wav" synth 0.3 sine 150-110 tremolo 13 80 fade q 0.03 -0 0.12 gain -10
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "$T/d.wav"; finish "$T/c.wav" Dough
}
crack() {  # crack FILE: three quick dry cracks
    local i files=() starts=(0 0.028 0.07)
    for i in 0 1 2; do
        noise "$T/e$i.wav" 0.018 whitenoise highpass 1800 lowpass 7500 fade h 0.0005 0.018 0.016 gain -$((i * 4))
        at "$T/e$i.wav" "${starts[$i]}"; files+=("$T/e$i.wav")
    done
    mix "$1" "${files[@]}"
}
make_Egg1() { crack "$T/c.wav"; finish "$T/c.wav" Egg1; }
make_Egg2() {
    crack "$T/a.wav"
    gen "$T/b.wav" synth 0.14 sine 420-140 fade q 0.004 0.14 0.1 gain -2; at "$T/b.wav" 0.11
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Egg2
}
make_Flour() {
    noise "$T/a.wav" 0.55 pinknoise highpass 250 lowpass 1800 fade q 0.025 -0 0.45
    finish "$T/a.wav" Flour
}
# step FILE HEEL_HZ TOE_AT: one footstep on a wooden floor: the heel's knock, a little scuff, and the
# softer knock of the toes TOE_AT seconds later.
step() {
    local hz="$2"
    gen "$T/t1.wav" synth 0.07 sine "$hz-$((hz * 2 / 3))" fade h 0.001 0.07 0.065
    gen "$T/t2.wav" synth 0.05 sine "$((hz / 2))" fade h 0.001 0.05 0.045 gain -8
    noise "$T/t3.wav" 0.025 pinknoise bandpass 1800 1.5q fade h 0.0005 0.025 0.022 gain -10
    noise "$T/t4.wav" 0.05 pinknoise bandpass 3500 1q fade q 0.01 0.05 0.035 gain -22; at "$T/t4.wav" 0.015
    gen "$T/t5.wav" synth 0.05 sine "$((hz * 6 / 5))-$((hz * 4 / 5))" fade h 0.001 0.05 0.045 gain -7; at "$T/t5.wav" "$3"
    noise "$T/t6.wav" 0.02 pinknoise bandpass 2200 1.5q fade h 0.0005 0.02 0.018 gain -14; at "$T/t6.wav" "$3"
    mix "$1" "$T/t1.wav" "$T/t2.wav" "$T/t3.wav" "$T/t4.wav" "$T/t5.wav" "$T/t6.wav"
}
make_Foot1() { step "$T/c.wav" 300 0.07; finish "$T/c.wav" Foot1; }
make_Foot2() { step "$T/c.wav" 270 0.06; finish "$T/c.wav" Foot2; }
make_FridgeS() {  # the door's seal lets go, bottles in the door clink, the fridge hums
    gen "$T/a.wav" synth 0.1 sine 260-140 fade h 0.003 0.1 0.08
    noise "$T/b.wav" 0.1 pinknoise lowpass 1500 fade h 0.002 0.1 0.08 gain -6
    gen "$T/g1.wav" synth 0.15 sine 2600 fade h 0.001 0.15 0.14 gain -16; at "$T/g1.wav" 0.1
    gen "$T/g2.wav" synth 0.12 sine 3150 fade h 0.001 0.12 0.11 gain -19; at "$T/g2.wav" 0.16
    gen "$T/h.wav" synth 0.4 sine 120 sine mix 240 sine mix 360 fade h 0.1 -0 0.2 gain -20; at "$T/h.wav" 0.12
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "$T/g1.wav" "$T/g2.wav" "$T/h.wav"; finish "$T/c.wav" FridgeS
}
make_Fruit() {
    bubble "$T/a.wav" 0.12 380 950
    noise "$T/b.wav" 0.1 pinknoise bandpass 1600 2q fade h 0.002 0.1 0.08 tremolo 40 60 gain -8; at "$T/b.wav" 0.03
    xylo "$T/x.wav" G6 0.25 -8; at "$T/x.wav" 0.06
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "$T/x.wav"; finish "$T/c.wav" Fruit
}
make_Milk() {
    local freqs=(310 380 290 420 350 300) i files=()
    for i in "${!freqs[@]}"; do
        gen "$T/m$i.wav" synth 0.1 sine "${freqs[$i]}-$((freqs[$i] + 180))" fade q 0.01 0.1 0.06 gain -$((i % 3 * 2))
        at "$T/m$i.wav" "$(awk -v i=$i 'BEGIN{print i*0.09}')"; files+=("$T/m$i.wav")
    done
    noise "$T/p.wav" 0.65 pinknoise bandpass 700 1q tremolo 13 50 fade q 0.05 -0 0.25 gain -14
    mix "$T/c.wav" "${files[@]}" "$T/p.wav"
    "${SOX[@]}" "$T/c.wav" "$T/d.wav" lowpass 2500; finish "$T/d.wav" Milk
}
make_Mix() {
    gen "$T/a.wav" synth 1.2 sawtooth 105-125 sawtooth mix 210-250 lowpass 900 tremolo 28 30 \
        fade q 0.12 -0 0.3
    noise "$T/b.wav" 1.2 pinknoise bandpass 500 1q fade q 0.12 -0 0.3 gain -14
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Mix
}
make_Obj1() {
    gen "$T/a.wav" synth 0.12 sine 720 fade h 0.001 0.12 0.115
    gen "$T/b.wav" synth 0.05 sine 1980 fade h 0.001 0.05 0.048 gain -10
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Obj1
}
make_Obj2() {
    bubble "$T/a.wav" 0.14 520 330
    gen "$T/b.wav" synth 0.08 sine 1040-660 fade h 0.002 0.08 0.07 gain -12
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Obj2
}
make_Oven() {
    bell "$T/a.wav" 1319 1.1
    "${SOX[@]}" "$T/a.wav" "$T/b.wav" pad 0 0.3 reverb 25 50 50; finish "$T/b.wav" Oven
}
make_Pick() {
    gen "$T/a.wav" synth 0.08 sine 620-1250 fade q 0.003 0.08 0.05
    gen "$T/b.wav" synth 0.08 sine 1240-2500 fade q 0.003 0.08 0.05 gain -14
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Pick
}
make_Bon() {  # a bonus: two bright rising chimes
    bell "$T/a.wav" 1568 0.45; bell "$T/b.wav" 2093 0.55 -1; at "$T/b.wav" 0.11
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Bon
}
make_Funda() {  # a ribbon pulled into a bow: a soft swish that rises
    noise "$T/a.wav" 0.4 pinknoise sinc 1000-4000 fade q 0.12 -0 0.2
    gen "$T/b.wav" synth 0.4 sine 500-1100 fade q 0.1 -0 0.2 gain -14
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Funda
}
make_Tape() {
    noise "$T/a.wav" 0.3 whitenoise bandpass 2500 1q tremolo 70 90 fade h 0.01 -0 0.06
    noise "$T/b.wav" 0.3 pinknoise highpass 800 tremolo 45 70 fade h 0.01 -0 0.06 gain -6
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Tape
}
make_Spray() {
    noise "$T/a.wav" 0.5 whitenoise highpass 3500 lowpass 9000 fade q 0.03 -0 0.15
    finish "$T/a.wav" Spray
}
make_Window() {  # a whoosh: noise swept up and back down
    noise "$T/a.wav" 0.5 pinknoise sinc 300-1400 fade q 0.2 -0 0.3
    noise "$T/b.wav" 0.5 pinknoise sinc 1400-3500 fade q 0.28 -0 0.22 gain -4
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" Window
}
make_Hi() { voice "$T/a.wav" "Hi!" 1.5; finish "$T/a.wav" Hi; }
make_HeyBoy() { voice "$T/a.wav" "Hey boy!"; finish "$T/a.wav" HeyBoy; }
make_HeyGirl() { voice "$T/a.wav" "Hey girl!"; finish "$T/a.wav" HeyGirl; }
make_Title() {
    local notes=(C6 E6 G6 C7) i=0 files=()
    for n in "${notes[@]}"; do
        xylo "$T/t$i.wav" "$n" 0.6 -3; at "$T/t$i.wav" "$(awk -v i=$i 'BEGIN{print i*0.1}')"; files+=("$T/t$i.wav"); i=$((i+1))
    done
    bell "$T/tb.wav" 2093 1.2 -8; at "$T/tb.wav" 0.3; files+=("$T/tb.wav")
    voice "$T/tv.wav" "Toe vah nix!"; "${SOX[@]}" "$T/tv.wav" "$T/tv2.wav" gain 4; at "$T/tv2.wav" 0.42
    mix "$T/c.wav" "${files[@]}" "$T/tv2.wav"; finish "$T/c.wav" Title
}

# ---- minigames ----
# The witch garden and the fairground gallery: toy-box sounds, never a real bang. The bomb is a soft "poof"
# of air, the cannon a cork's "pomf", the witch a silly spring.

# boing OUT SECONDS FROM TO: a spring: a sine swept FROM to TO with a wobble that dies away.
boing() {
    gen "$1" synth "$2" sine "$3-$4" tremolo 22 60 fade q 0.004 "$2" "$(awk -v d="$2" 'BEGIN{print d*0.75}')"
}
make_WitchPop() {  # the witch springs out of her hole: a rising boing and a little pop at the top
    boing "$T/a.wav" 0.32 240 720
    bubble "$T/b.wav" 0.07 600 1500; "${SOX[@]}" "$T/b.wav" "$T/b2.wav" gain -4; at "$T/b2.wav" 0.2
    mix "$T/c.wav" "$T/a.wav" "$T/b2.wav"; finish "$T/c.wav" WitchPop
}
make_WitchHit() {  # a bonk on the hat and a dizzy twinkle falling away
    gen "$T/a.wav" synth 0.09 sine 520-260 fade h 0.001 0.09 0.085
    noise "$T/b.wav" 0.025 pinknoise bandpass 1400 1.5q fade h 0.0005 0.025 0.023 gain -6
    local notes=(G6 E6 C6) i=0 files=()
    for n in "${notes[@]}"; do
        xylo "$T/w$i.wav" "$n" 0.22 -$((4 + i * 2)); at "$T/w$i.wav" "$(awk -v i=$i 'BEGIN{print 0.07+i*0.07}')"
        files+=("$T/w$i.wav"); i=$((i+1))
    done
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "${files[@]}"; finish "$T/c.wav" WitchHit
}
make_WitchSplash() {  # goo on the glass: a wet splat that slides down
    noise "$T/a.wav" 0.3 pinknoise sinc 400-2200 tremolo 17 80 fade q 0.005 -0 0.2
    gen "$T/b.wav" synth 0.28 sine 700-180 fade q 0.005 0.28 0.2 gain -4
    gen "$T/d.wav" synth 0.12 sine 300-900 fade q 0.004 0.12 0.08 gain -10; at "$T/d.wav" 0.16
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "$T/d.wav"; finish "$T/c.wav" WitchSplash
}
make_WitchBomb() {  # a soft poof of smoke and a sad little slide down: silly, not scary
    noise "$T/a.wav" 0.45 brownnoise lowpass 900 highpass 120 fade h 0.01 -0 0.4
    gen "$T/b.wav" synth 0.14 sine 180-70 fade h 0.004 0.14 0.12 gain -2
    gen "$T/d.wav" synth 0.3 triangle 660-330 lowpass 2000 fade q 0.02 0.3 0.2 gain -10; at "$T/d.wav" 0.12
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "$T/d.wav"; finish "$T/c.wav" WitchBomb
}
make_TimeSound() {  # time is nearly up: a wooden tick-tock, four times, a little quicker each time
    local starts=(0 0.24 0.46 0.66) freqs=(1200 900 1200 900) i files=()
    for i in "${!starts[@]}"; do
        gen "$T/t$i.wav" synth 0.06 sine "${freqs[$i]}-$((freqs[$i] * 3 / 4))" fade h 0.001 0.06 0.055
        noise "$T/n$i.wav" 0.015 pinknoise bandpass 2500 2q fade h 0.0005 0.015 0.014 gain -12
        mix "$T/tn$i.wav" "$T/t$i.wav" "$T/n$i.wav"; at "$T/tn$i.wav" "${starts[$i]}"; files+=("$T/tn$i.wav")
    done
    mix "$T/c.wav" "${files[@]}"; finish "$T/c.wav" TimeSound
}
make_TimeWinSound() {  # more time: a quick climb of three notes and a bell on top
    local notes=(E5 G5 C6) i=0 files=()
    for n in "${notes[@]}"; do
        xylo "$T/u$i.wav" "$n" 0.3; at "$T/u$i.wav" "$(awk -v i=$i 'BEGIN{print i*0.07}')"; files+=("$T/u$i.wav"); i=$((i+1))
    done
    bell "$T/ub.wav" 2093 0.5 -6; at "$T/ub.wav" 0.21; files+=("$T/ub.wav")
    mix "$T/c.wav" "${files[@]}"; finish "$T/c.wav" TimeWinSound
}
make_ShootBall() {  # the toy cannon: a cork's pomf and a puff of air after the ball
    gen "$T/a.wav" synth 0.12 sine 260-90 fade h 0.002 0.12 0.1
    noise "$T/b.wav" 0.25 pinknoise sinc 600-3000 fade q 0.005 -0 0.2 gain -6
    bubble "$T/d.wav" 0.06 500 1100; "${SOX[@]}" "$T/d.wav" "$T/d2.wav" gain -6
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "$T/d2.wav"; finish "$T/c.wav" ShootBall
}
make_ShootCar() {  # a toy car's horn: beep-beep
    local i files=() starts=(0 0.16)
    for i in 0 1; do
        gen "$T/h$i.wav" synth 0.11 square 523 square mix 659 lowpass 1800 fade h 0.006 0.11 0.03 gain -6
        at "$T/h$i.wav" "${starts[$i]}"; files+=("$T/h$i.wav")
    done
    mix "$T/c.wav" "${files[@]}"; finish "$T/c.wav" ShootCar
}
make_ShootBalloon() {  # a balloon bursts into a squeak: a short pop and a falling whistle
    noise "$T/a.wav" 0.03 whitenoise highpass 900 lowpass 6000 fade h 0.0005 0.03 0.028
    gen "$T/b.wav" synth 0.08 sine 900-200 fade h 0.001 0.08 0.07 gain -4
    gen "$T/d.wav" synth 0.3 sine 1800-900 tremolo 30 40 fade q 0.01 0.3 0.2 gain -12; at "$T/d.wav" 0.04
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "$T/d.wav"; finish "$T/c.wav" ShootBalloon
}
make_ShootBoot() {  # the old boot: a clunk and a floppy boing
    gen "$T/a.wav" synth 0.08 sine 200-110 fade h 0.001 0.08 0.075
    noise "$T/b.wav" 0.04 pinknoise bandpass 800 1q fade h 0.0005 0.04 0.035 gain -6
    boing "$T/d.wav" 0.4 330 160; "${SOX[@]}" "$T/d.wav" "$T/d2.wav" gain -3; at "$T/d2.wav" 0.05
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav" "$T/d2.wav"; finish "$T/c.wav" ShootBoot
}
make_ShootClock() {  # the alarm clock hit: a double ring of its little bell
    bell "$T/a.wav" 1760 0.35; bell "$T/b.wav" 1760 0.45 -2; at "$T/b.wav" 0.12
    mix "$T/c.wav" "$T/a.wav" "$T/b.wav"; finish "$T/c.wav" ShootClock
}

# ---- music ----
# Sixteen bars of 4/4 at 100 beats a minute (38.4 s) in C major, two eight-bar halves: A (C Am F G, the
# tune) and B (F G Em Am, an answer that climbs and comes home). A mallet melody, a soft triangle
# harmony, a ukulele strumming on beats 2 and 4, a sine bass on beats 1 and 3, a soft kick and a quiet
# shaker. Every part is built of eighth-note slots (0.3 s) whose notes decay inside their own slots, so
# no note is cut where slots meet. The last bar holds the home chord and lets it die away: the loop
# ends on a fading strum and starts on a fresh downbeat, so the restart that loops it can never click, however
# late it comes.
BARS=16
E=0.3
LEN=$(awk -v b=$BARS -v e=$E 'BEGIN{print b*8*e}')
# pluck_note OUT NOTE SECONDS GAIN: one ukulele string: sox's plucked string, its edge taken off.
pluck_note() {
    gen "$1" synth "$3" pluck "$2" lowpass 3500 equalizer 700 1q +3 fade h 0.002 "$3" "$(awk -v d="$3" 'BEGIN{print d*0.85}')" gain "$4"
}
# strum OUT GAIN NOTES...: the strings one after another, 14 ms apart, fitting in two slots.
strum() {
    local o="$1" g="$2"; shift 2
    local i=0 files=() d
    d=$(awk -v e=$E 'BEGIN{print 2*e}')
    for n in "$@"; do
        pluck_note "$T/u$i.wav" "$n" "$(awk -v d="$d" -v i=$i 'BEGIN{print d-i*0.014}')" "$((g - i))"
        at "$T/u$i.wav" "$(awk -v i=$i 'BEGIN{print i*0.014}')"; files+=("$T/u$i.wav"); i=$((i+1))
    done
    mix "$T/strum.wav" "${files[@]}"
    "${SOX[@]}" "$T/strum.wav" -b 32 -e floating-point "$o" trim 0 "$d"
}
make_Music() {
    # One entry per eighth-note slot ("-" is a rest); bars are separated by two spaces.
    local melody=(E5 - G5 - C6 - G5 E5  A5 - G5 - E5 - C5 -  F5 - A5 - C6 - A5 F5  G5 - B5 - D6 - B5 G5
                  E5 G5 C6 - E6 - D6 C6  A5 - C6 - E6 - D6 C6  F5 - A5 C6 G5 - B5 D6  C6 - G5 - E5 - C5 -
                  A5 - C6 - A5 G5 F5 -  G5 - B5 - D6 - B5 -  G5 - E5 - G5 B5 E6 -  C6 - A5 - E5 - A5 -
                  F5 A5 C6 - A5 - F5 -  D6 - B5 - G5 - B5 D6  E6 - C6 - G5 - D6 -  C6 - - - - - - -)
    local harmony=(C5 - - - E5 - - -  C5 - - - A4 - - -  A4 - - - C5 - - -  B4 - - - D5 - - -
                   C5 - - - G4 - - -  E5 - - - C5 - - -  C5 - - - D5 - - -  E5 - - - - - - -
                   C5 - - - A4 - - -  B4 - - - D5 - - -  B4 - - - G4 - - -  C5 - - - E5 - - -
                   A4 - - - C5 - - -  B4 - - - D5 - - -  G4 - - - B4 - - -  E5 - - - - - - -)
    local bass=(C3 - - - G2 - - -  A2 - - - E2 - - -  F2 - - - C3 - - -  G2 - - - D3 - - -
                C3 - - - G2 - - -  A2 - - - E2 - - -  F2 - - - G2 - - -  C3 - - - G2 - - -
                F2 - - - C3 - - -  G2 - - - D3 - - -  E2 - - - B2 - - -  A2 - - - E2 - - -
                F2 - - - C3 - - -  G2 - - - D3 - - -  C3 - - - G2 - - -  C3 - - - - - - -)
    # The ukulele's chord on beats 2 and 4 of each bar ("-" is no strum).
    local chords=(C C  Am Am  F F  G G  C C  Am Am  F G  C G  F F  G G  Em Em  Am Am  F F  G G  C G  C C)
    # Re-entrant tuning (G4 C4 E4 A4), first-position shapes, strummed from the top string down.
    local -A shape=([C]="G4 C4 E4 C5" [Am]="A4 C4 E4 A4" [F]="A4 C4 F4 A4" [G]="G4 D4 G4 B4" [Em]="G4 E4 G4 B4")
    # Each note decays inside its own slot, so the slots are simply laid end to end.
    track() {  # track OUT GAIN NOTES...: mallet notes, one per slot
        local o="$1" g="$2"; shift 2
        local i=0 files=()
        "${SOX[@]}" -n -r $R -c 1 -b 32 -e floating-point "$T/rest.wav" trim 0 $E
        for n in "$@"; do
            if [ "$n" = "-" ]; then files+=("$T/rest.wav"); else xylo "$T/n$i.wav" "$n" "$E" "$g"; files+=("$T/n$i.wav"); fi
            i=$((i+1))
        done
        cat_ "$o" "${files[@]}"
    }
    # Harmony and bass ring over the rests after them, so they are laid on their own grid by position.
    grid() {  # grid OUT INSTRUMENT SLOTS GAIN NOTES...: each note starts at its slot and rings SLOTS slots
        local o="$1" inst="$2" span="$3" g="$4"; shift 4
        local i=0 files=("$T/silence.wav") d
        "${SOX[@]}" -n -r $R -c 1 -b 32 -e floating-point "$T/silence.wav" trim 0 "$LEN"
        d=$(awk -v s="$span" -v e=$E 'BEGIN{print s*e}')
        for n in "$@"; do
            if [ "$n" != "-" ]; then
                case "$inst" in
                    soft) gen "$T/g$i.wav" synth "$d" triangle "$n" lowpass 1400 fade h 0.01 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.9}')" gain "$g" ;;
                    bass) gen "$T/g$i.wav" synth "$d" sine "$n" triangle mix "$n" lowpass 600 fade h 0.01 "$d" "$(awk -v d="$d" 'BEGIN{print d*0.85}')" gain "$g" ;;
                esac
                at "$T/g$i.wav" "$(awk -v i=$i -v e=$E 'BEGIN{print i*e}')"
                files+=("$T/g$i.wav")
            fi
            i=$((i+1))
        done
        mix "$o" "${files[@]}"
    }
    track "$T/mel.wav" 0 "${melody[@]}"
    grid "$T/har.wav" soft 4 -14 "${harmony[@]}"
    grid "$T/bas.wav" bass 3 -7 "${bass[@]}"
    # Ukulele: two slots of rest, a strum over two slots, twice a bar; each chord is strummed once and reused.
    local c files=() rest2
    "${SOX[@]}" -n -r $R -c 1 -b 32 -e floating-point "$T/rest2.wav" trim 0 "$(awk -v e=$E 'BEGIN{print 2*e}')"
    for c in C Am F G Em; do
        # shellcheck disable=SC2086
        strum "$T/uke_$c.wav" -9 ${shape[$c]}
    done
    for c in "${chords[@]}"; do
        files+=("$T/rest2.wav")
        if [ "$c" = "-" ]; then files+=("$T/rest2.wav"); else files+=("$T/uke_$c.wav"); fi
    done
    cat_ "$T/uke.wav" "${files[@]}"
    # Percussion: a soft kick on beats 1 and 3, a shaker on every off-beat; the last bar keeps only its
    # first kick.
    gen "$T/kick.wav" synth 0.15 sine 110-45 fade h 0.002 0.15 0.12 gain -6
    noise "$T/shk.wav" 0.06 whitenoise highpass 6000 fade h 0.004 0.06 0.05 gain -22
    "${SOX[@]}" -n -r $R -c 1 -b 32 -e floating-point "$T/sil.wav" trim 0 $E
    "${SOX[@]}" "$T/kick.wav" "$T/k.wav" pad 0 0.15
    "${SOX[@]}" "$T/shk.wav" "$T/s.wav" pad 0 0.24
    local beat=() b
    for b in $(seq 1 $((BARS - 1))); do beat+=("$T/k.wav" "$T/s.wav" "$T/sil.wav" "$T/s.wav" "$T/k.wav" "$T/s.wav" "$T/sil.wav" "$T/s.wav"); done
    beat+=("$T/k.wav" "$T/sil.wav" "$T/sil.wav" "$T/sil.wav" "$T/sil.wav" "$T/sil.wav" "$T/sil.wav" "$T/sil.wav")
    cat_ "$T/perc.wav" "${beat[@]}"
    # Stereo: melody a little left, harmony and ukulele a little right, bass and drums in the middle.
    "${SOX[@]}" "$T/mel.wav" -c 2 "$T/mel2.wav" remix 1v0.9 1v0.65
    "${SOX[@]}" "$T/har.wav" -c 2 "$T/har2.wav" remix 1v0.6 1v0.9
    "${SOX[@]}" "$T/uke.wav" -c 2 "$T/uke2.wav" remix 1v0.55 1v0.8
    "${SOX[@]}" "$T/bas.wav" -c 2 "$T/bas2.wav" remix 1v0.8 1v0.8
    "${SOX[@]}" "$T/perc.wav" -c 2 "$T/perc2.wav" remix 1v0.75 1v0.75
    mix "$T/dry.wav" "$T/mel2.wav" "$T/har2.wav" "$T/uke2.wav" "$T/bas2.wav" "$T/perc2.wav"
    # A small room, cut at the loop's length (the last bar has died away by then), and the last 0.4 s
    # faded to nothing: the file's last sample meets its first at zero.
    "${SOX[@]}" "$T/dry.wav" "$T/wet.wav" reverb 30 50 60 100 0 0 trim 0 "$LEN" fade h 0 "$LEN" 0.4 norm -3
    # Vorbis at quality 4 (about 110 kbit/s here): transparent for this music at an eighth of the size of 16-bit WAV.
    "${SOX[@]}" "$T/wet.wav" -r $R -c 2 -C 4 "$OUT/Music.ogg"
    rm -f "$OUT/Music.wav"
}

ALL=(Click Music Pop Happy Sparkle Boil1 Boil2 Burn Cash Cups Cut Dough Egg1 Egg2 Flour Foot1 Foot2 FridgeS
     Fruit HeyBoy HeyGirl Hi Milk Mix Obj1 Obj2 Oven Pick Bon Funda Tape Spray Window Title
     WitchPop WitchHit WitchSplash WitchBomb TimeSound TimeWinSound ShootBall ShootCar ShootBalloon ShootBoot
     ShootClock)
for name in "${@:-${ALL[@]}}"; do
    declare -F "make_$name" >/dev/null || { echo "no sound named $name" >&2; exit 1; }
    "make_$name"
    f="$OUT/$name.wav"; [ -f "$OUT/$name.ogg" ] && f="$OUT/$name.ogg"
    echo "$name: $(sox --i -D "$f") s, $(stat -c %s "$f") bytes"
done

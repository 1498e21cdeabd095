// Ostrelmoor's shaders, compiled at start-up: the mesh, shadow, ghost, ribbon, billboard, post,
// HUD-layer and interface stages. One root signature serves them all (b0 the frame constants, t0 the
// instances of a draw, t1-t4 the shadow map, HUD layer or atlas, resolved colour and normal/depth,
// t5 the ribbon, billboard or interface block). Matrices are column-major; the shaders compute
// matrix x vector. Noise is arithmetic (no sine hashes, no textures).

cbuffer FrameUniforms : register(b0) {
    column_major float4x4 viewProj;      // world to clip space
    column_major float4x4 view;          // world to view space; rows 0 and 1 the camera's right and up
    column_major float4x4 lightViewProj; // world to the sun's clip space
    float4 cameraPos;                    // xyz the eye
    float4 sunDir;                       // xyz towards the sun, w intensity
    float4 sunColor;
    float4 skyColor;
    float4 groundColor;
    float4 fogColor;    // rgb fog and clear colour, w density
    float4 frameParams; // x time, y night, z logistics dimming, w pixel scale
    float4 screen;      // xy back-buffer size, w render flags
};

struct MeshInstance {
    column_major float4x4 model; // object to world
    float4 tint;                 // rgb tint; a = 1 tints every material
    float4 params;               // x sway phase, y clip height, z highlight, w 1 keeps windows unlit
};

StructuredBuffer<MeshInstance> instances : register(t0);
Texture2D<float> shadowMap : register(t1);
Texture2D<float4> overlayTex : register(t2);
Texture2D<float4> sceneColor : register(t3);
Texture2D<float4> sceneND : register(t4);
StructuredBuffer<float4> overlayData : register(t5);
SamplerComparisonState shadowSamp : register(s0);
SamplerState linearSamp : register(s1);

struct VIn {
    float3 position : POSITION;
    float3 normal : NORMAL;
    float4 color : COLOR;
    float4 params : TEXCOORD0; // x occlusion, y sway weight, z emissive, w material code
};

struct MeshV2P {
    float4 pos : SV_Position;
    float3 world : TEXCOORD0;
    float3 normal : TEXCOORD1;
    float4 color : COLOR0;
    float4 misc : TEXCOORD2;  // x occlusion or water depth, y emissive or bank distance, z material, w clip
    float3 misc2 : TEXCOORD3; // x highlight, y owned, z seen
};

struct GOut {
    float4 color : SV_Target0;
    float4 nd : SV_Target1;
};

static const float PI = 3.14159265;

bool isMat(float code, float k) { return code > k - 0.5 && code < k + 0.5; }

float time() { return frameParams.x; }
float night() { return frameParams.y; }
float effects() { return floor(screen.w / 8.0); }
bool inkOff() { return fmod(screen.w, 2.0) >= 1.0; }
bool weatherOn() { return fmod(screen.w, 4.0) >= 2.0; }
bool sunShadowsOff() { return fmod(screen.w, 8.0) >= 4.0; }

// ---- Noise -------------------------------------------------------------------------------------

float hash21(float2 p) {
    float3 p3 = frac(float3(p.x, p.y, p.x) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return frac((p3.x + p3.y) * p3.z);
}

float vnoise(float2 p) {
    float2 i = floor(p);
    float2 f = frac(p);
    float2 u = f * f * (3.0 - 2.0 * f);
    float a = hash21(i);
    float b = hash21(i + float2(1.0, 0.0));
    float c = hash21(i + float2(0.0, 1.0));
    float d = hash21(i + float2(1.0, 1.0));
    return lerp(lerp(a, b, u.x), lerp(c, d, u.x), u.y);
}

float brush(float2 p) {
    return 0.55 * vnoise(p) + 0.3 * vnoise(2.17 * p + 7.1) + 0.15 * vnoise(4.9 * p + 3.3);
}

// ---- Vertex stages -----------------------------------------------------------------------------

// Offset along the normal and its slope for flag cloth; 0 at the pole.
float2 flagWave(float s, float phase, float t) {
    float a = 2.2 * t - 5.0 * s + phase;
    float b = 1.3 * t - 3.0 * s + 1.7 * phase;
    float amp = 0.014 * (0.8 + 0.2 * sin(0.37 * t + 0.5 * phase));
    float w = sin(a) + 0.35 * sin(b);
    return float2(amp * s * w, amp * (w - s * (5.0 * cos(a) + 1.05 * cos(b))));
}

float flagPhase(MeshInstance I) {
    float3 o = mul(I.model, float4(0.0, 0.0, 0.0, 1.0)).xyz;
    return I.params.x + 0.9 * o.x + 1.3 * o.z;
}

float3 swayOffset(float3 p, float weight, float phase, float t, float h) {
    float g =
        0.6 * sin(1.5 * t + phase + 0.35 * p.x + 0.21 * p.z) + 0.3 * sin(2.9 * t + 1.7 * phase + 0.5 * p.z);
    float amt = weight * h * 0.035;
    return float3(g * amt, 0.0, 0.6 * g * amt);
}

MeshV2P VSMesh(VIn v, uint iid : SV_InstanceID) {
    MeshInstance I = instances[iid];
    float m = v.params.w;
    float2 wave = float2(0.0, 0.0);
    if (isMat(m, 2.0) && v.params.y < 0.0) wave = flagWave(-v.params.y, flagPhase(I), time());
    float4 wp = mul(I.model, float4(v.position + v.normal * wave.x, 1.0));
    if ((isMat(m, 1.0) || isMat(m, 2.0) || isMat(m, 4.0)) && v.params.y > 0.0)
        wp.xyz += swayOffset(wp.xyz, v.params.y, I.params.x, time(), max(0.0, v.position.y));

    MeshV2P o;
    o.pos = mul(viewProj, wp);
    o.world = wp.xyz;
    o.normal = normalize(mul(I.model, float4(v.normal, 0.0)).xyz);
    bool tinted = I.tint.a > 0.5 || isMat(m, 2.0) || isMat(m, 9.0) || isMat(m, 11.0);
    float3 tint = tinted ? I.tint.rgb : float3(1.0, 1.0, 1.0);
    bool ground = isMat(m, 3.0);
    bool water = isMat(m, 7.0);
    o.color = float4(v.color.rgb * tint * (1.0 + clamp(1.2 * wave.y, -0.12, 0.12)), ground ? v.color.a : 1.0);
    float second = water ? v.params.y : (ground ? 0.0 : v.params.z * (1.0 - I.params.w));
    o.misc = float4(v.params.x, second, m, I.params.y);
    o.misc2 = float3(I.params.z, ground ? v.params.z : 1.0, ground ? 1.0 - v.params.y : 1.0);
    return o;
}

float4 VSShadow(VIn v, uint iid : SV_InstanceID) : SV_Position {
    MeshInstance I = instances[iid];
    float m = v.params.w;
    if (isMat(m, 7.0)) return float4(0.0, 0.0, -1.0, 1.0); // the water surface casts no shadow
    float2 wave = float2(0.0, 0.0);
    if (isMat(m, 2.0) && v.params.y < 0.0) wave = flagWave(-v.params.y, flagPhase(I), time());
    float4 wp = mul(I.model, float4(v.position + v.normal * wave.x, 1.0));
    if ((isMat(m, 1.0) || isMat(m, 2.0)) && v.params.y > 0.0)
        wp.xyz += swayOffset(wp.xyz, v.params.y, I.params.x, time(), max(0.0, v.position.y));
    wp.y = min(wp.y, I.params.y);
    return mul(lightViewProj, wp);
}

struct LineV2P {
    float4 pos : SV_Position;
    float4 color : COLOR0;
};

LineV2P VSLine(uint vid : SV_VertexID) {
    LineV2P o;
    o.pos = mul(viewProj, float4(overlayData[2 * vid].xyz, 1.0));
    o.color = overlayData[2 * vid + 1];
    return o;
}

struct BillboardV2P {
    float4 pos : SV_Position;
    float4 color : COLOR0;
    float2 corner : TEXCOORD0;
    float glow : TEXCOORD1;
};

BillboardV2P VSBillboard(uint vid : SV_VertexID, uint iid : SV_InstanceID) {
    float4 posSize = overlayData[3 * iid];
    float2 c = float2(vid & 1, (vid >> 1) & 1) * 2.0 - 1.0;
    float3 p = posSize.xyz + (view[0].xyz * c.x + view[1].xyz * c.y) * posSize.w;
    BillboardV2P o;
    o.pos = mul(viewProj, float4(p, 1.0));
    o.color = overlayData[3 * iid + 1];
    o.corner = c;
    o.glow = overlayData[3 * iid + 2].x;
    return o;
}

float4 VSFull(uint vid : SV_VertexID) : SV_Position {
    float2 uv = float2(2.0 * (vid % 2), 2.0 * ((vid / 2) % 2));
    return float4(2.0 * uv - 1.0, 0.0, 1.0);
}

struct UIV2P {
    float4 pos : SV_Position;
    nointerpolation float4 rect : TEXCOORD0;
    nointerpolation float4 color : COLOR0;
    nointerpolation float4 extra : TEXCOORD1;
};

UIV2P VSUI(uint vid : SV_VertexID, uint iid : SV_InstanceID) {
    UIV2P o;
    o.rect = overlayData[3 * iid];
    o.color = overlayData[3 * iid + 1];
    o.extra = overlayData[3 * iid + 2];
    float2 p = o.rect.xy + float2(vid & 1, (vid >> 1) & 1) * o.rect.zw;
    o.pos = float4(2.0 * p.x / screen.x - 1.0, 1.0 - 2.0 * p.y / screen.y, 0.0, 1.0);
    return o;
}

// ---- Simple pixel stages -----------------------------------------------------------------------

float4 PSGhost(MeshV2P i) : SV_Target0 {
    float l = saturate(0.5 * dot(normalize(i.normal), normalize(sunDir.xyz)) + 0.6);
    return float4(i.color.rgb * l * 0.6, 0.6);
}

float4 PSLine(LineV2P i) : SV_Target0 { return float4(i.color.rgb * i.color.a, i.color.a); }

float4 PSBillboard(BillboardV2P i) : SV_Target0 {
    float r = length(i.corner);
    if (r > 1.0) discard;
    if (i.glow > 0.5) {
        float a = (1.0 - r) * (1.0 - r);
        return float4(i.color.rgb * a, 0.0);
    }
    return i.color * smoothstep(1.0, 0.35, r);
}

float4 PSOverlay(float4 pos : SV_Position) : SV_Target0 { return overlayTex.Load(int3(int2(pos.xy), 0)); }

// The canvas's own rounded-rectangle coverage, so that GPU and CPU interfaces match.
float uiCoverage(float2 p, float4 r, float rad) {
    float2 c = clamp(p, r.xy + rad, r.xy + r.zw - rad);
    float inside = min(min(p.x - r.x, r.x + r.z - p.x), min(p.y - r.y, r.y + r.w - p.y)) + 0.5;
    float corner = rad > 0.0 ? rad - length(p - c) + 0.5 : 1.0;
    return saturate(min(corner, inside));
}

float4 PSUI(UIV2P i) : SV_Target0 {
    float2 p = i.pos.xy;
    float kind = i.extra.z;
    int3 texel = int3(int2(i.extra.xy + (p - i.rect.xy)), 0);
    if (kind > 2.5) {
        float4 t = overlayTex.Load(texel);
        float a = t.a * i.color.a;
        return float4(t.rgb * a, a);
    }
    float a;
    if (kind < 0.5) {
        a = uiCoverage(p, i.rect, i.extra.x);
        float s = i.extra.y;
        if (s > 0.0) a -= uiCoverage(p, float4(i.rect.xy + s, i.rect.zw - 2.0 * s), max(0.0, i.extra.x - s));
        a = saturate(a) * i.color.a;
    } else if (kind < 1.5) {
        a = overlayTex.Load(texel).a * i.color.a;
    } else {
        a = lerp(i.color.a, i.extra.w, floor(p.x - i.rect.x) / i.rect.z);
    }
    return float4(i.color.rgb * a, a);
}

// ---- Mesh surface shading ----------------------------------------------------------------------

float triplanarBrush(float3 w, float3 n, float scale) {
    float3 b = pow(abs(n), 3.0);
    b /= (b.x + b.y + b.z);
    float s = 0.5;
    [branch] if (b.x > 0.02) s += (brush(scale * w.zy) - 0.5) * b.x;
    [branch] if (b.y > 0.02) s += (brush(scale * w.xz + 0.31) - 0.5) * b.y;
    [branch] if (b.z > 0.02) s += (brush(scale * w.xy + 0.17) - 0.5) * b.z;
    return s;
}

// Cellular stones: x stone (0 in the joints), y the stone's tone, zw the offset from its centre.
float4 setts(float2 p, float cell, float jitter, float fw) {
    float2 q = p / cell;
    float2 i = floor(q);
    float2 f = frac(q);
    float d1 = 8.0;
    float d2 = 8.0;
    float2 best = i;
    float2 r = float2(0.0, 0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float2 g = float2(x, y);
            float2 feature = g + 0.5 + (float2(hash21(i + g), hash21(i + g + 17.3)) - 0.5) * jitter;
            float2 dv = feature - f;
            float d = dot(dv, dv);
            if (d < d1) {
                d2 = d1;
                d1 = d;
                best = i + g;
                r = dv;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    float aa = saturate(1.6 - 6.0 * fw / cell);
    float stone = lerp(1.0, smoothstep(0.03, 0.14, sqrt(d2) - sqrt(d1)), aa);
    return float4(stone, hash21(best + 3.7), -r * aa);
}

// The sun's shadow with biases in world units read off the orthographic light matrix.
float shadowAt(float3 world, float3 n) {
    float size, ignored;
    shadowMap.GetDimensions(size, ignored);
    float texel = 1.0 / size;
    float depthPerWorld = length(lightViewProj[2].xyz);
    float texelWorld = 2.0 * texel / length(lightViewProj[0].xyz);
    float4 lp = mul(lightViewProj, float4(world + n * 1.5 * texelWorld, 1.0));
    float3 p = lp.xyz / lp.w;
    float2 uv = float2(0.5 * p.x + 0.5, 0.5 - 0.5 * p.y);
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0 || p.z > 1.0) return 1.0;
    float z = p.z - 0.03 * depthPerWorld;
    float sum = 0.0;
    float total = 0.0;
    if (effects() >= 1.0) {
        float spread = effects() >= 2.0 ? 2.2 : 1.6;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                float2 o = float2(x, y) - 1.5;
                float w = (2.5 - abs(o.x)) * (2.5 - abs(o.y));
                sum += w * shadowMap.SampleCmpLevelZero(shadowSamp, uv + o * texel * spread, z);
                total += w;
            }
        }
    } else {
        for (int y = -1; y <= 1; ++y) {
            for (int x = -1; x <= 1; ++x) {
                float2 o = float2(x, y);
                float w = (2.0 - abs(o.x)) * (2.0 - abs(o.y));
                sum += w * shadowMap.SampleCmpLevelZero(shadowSamp, uv + o * texel * 1.6, z);
                total += w;
            }
        }
    }
    return sum / total;
}

// Shingles or thatch painted in roof space: the albedo factor, a new normal and a gloss.
float3 roofDetail(float3 w, float3 N, bool thatch, out float3 normalOut, out float gloss) {
    float3 T = cross(float3(0.0, 1.0, 0.0), N);
    T = length(T) < 0.15 ? float3(1.0, 0.0, 0.0) : normalize(T);
    float3 B = normalize(cross(N, T));
    float u = dot(w, T);
    float v = dot(w, B);
    if (thatch) {
        float rv = v / 0.055;
        float row = floor(rv);
        float fy = frac(rv);
        float strand = brush(float2(7.0 * u + 0.37 * row, 0.9 * v));
        float fibre = hash21(float2(floor(110.0 * u), row));
        float bundle = 0.74 + 0.32 * smoothstep(0.0, 0.3, fy) - 0.22 * smoothstep(0.72, 1.0, fy);
        normalOut = normalize(N - B * (0.32 * (1.0 - fy) - 0.1) + T * (strand - 0.5) * 0.35);
        gloss = 0.25;
        return bundle * (0.84 + 0.26 * strand + 0.1 * (fibre - 0.5)) *
               lerp(float3(0.95, 0.98, 1.03), float3(1.05, 1.0, 0.92), fibre);
    }
    float rv = v / 0.046;
    float row = floor(rv);
    float fy = frac(rv);
    float cu = u / 0.058 + 0.5 * row + 0.3 * hash21(float2(row, 3.1));
    float col = floor(cu);
    float fx = frac(cu);
    float h = hash21(float2(col, row));
    float sc = 0.24 * (2.0 * fx - 1.0) * (2.0 * fx - 1.0);
    float body = smoothstep(sc, sc + 0.09, fy);
    float topShade = 1.0 - 0.32 * smoothstep(0.42, 1.0, fy);
    float side = smoothstep(0.0, 0.05, fx) * smoothstep(1.0, 0.95, fx);
    float lip = body * (1.0 - smoothstep(sc + 0.09, sc + 0.3, fy));
    float shade = lerp(0.58, topShade * lerp(0.78, 1.0, side) * (1.0 + 0.14 * lip), body);
    normalOut = normalize(N - B * (0.4 * (1.0 - fy) - 0.12) * body + T * (h - 0.5) * 0.25);
    gloss = body;
    return shade * (0.86 + 0.26 * h) *
           lerp(float3(1.05, 0.98, 0.93), float3(0.94, 1.0, 1.05), hash21(float2(7.0 * row + col, 1.7)));
}

// A GGX direct light for figures: metal, skin, figure cloth, leather and hair.
float3 humanLight(float3 albedo, float3 N, float3 V, float3 L, float3 sun, float3 hemi, float intensity,
                  float shadow, float ao, float material) {
    bool metal = isMat(material, 11.0);
    bool skin = isMat(material, 8.0);
    float rough = metal ? 0.4 : (skin ? 0.52 : (isMat(material, 9.0) ? 0.9 : 0.72));
    float3 H = normalize(L + V);
    float nv = max(0.001, dot(N, V));
    float nl = saturate(dot(N, L));
    float nh = saturate(dot(N, H));
    float vh = saturate(dot(V, H));
    float a2 = rough * rough * rough * rough;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float D = a2 / max(0.0001, PI * d * d);
    float k = (rough + 1.0) * (rough + 1.0) / 8.0;
    float G = nv / (nv * (1.0 - k) + k) * nl / (nl * (1.0 - k) + k);
    float3 f0 = metal ? albedo * 0.7 : float3(0.04, 0.04, 0.04);
    float3 F = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);
    float3 spec = D * G * F / max(0.004, 4.0 * nv * max(nl, 0.001));
    float3 diffuse = (1.0 - F) * albedo * (metal ? 0.12 : 1.0);
    float3 col = (diffuse + spec) * nl * sun * intensity * shadow + hemi * ao * albedo * (metal ? 0.9 : 0.64);
    if (skin)
        col += albedo * float3(0.30, 0.12, 0.065) * sun * intensity * shadow *
               saturate((dot(N, L) + 0.35) / 1.35) * (1.0 - nl);
    return col;
}

// Distance fog, atmospheric perspective and the logistics dimming.
float3 finish(float3 col, float3 world) {
    float fog = 1.0 - exp(-distance(cameraPos.xyz, world) * fogColor.w);
    if (effects() >= 1.0) {
        float aerial = smoothstep(0.3, 0.85, fog) * (1.0 + 0.5 * exp(-2.5 * max(world.y, 0.0)));
        float l = dot(col, float3(0.3, 0.5, 0.2));
        col = lerp(col, float3(l, l, l), 0.2 * aerial);
        col = lerp(col, fogColor.rgb, 0.32 * fog);
        col = lerp(col, lerp(fogColor.rgb, 1.2 * skyColor.rgb, 0.35), saturate(0.3 * aerial));
    } else {
        col = lerp(col, fogColor.rgb, 0.32 * fog);
    }
    float g = dot(col, float3(0.3, 0.5, 0.2));
    return lerp(col, 0.5 * float3(g, g, g) + float3(0.04, 0.05, 0.07), frameParams.z);
}

float viewDepth(float3 world) { return -mul(view, float4(world, 1.0)).z; }

GOut gout(float3 col, float3 world, float3 Ng, bool flat) {
    GOut o;
    o.color = float4(col, 1.0);
    float3 vn = normalize(mul(view, float4(Ng, 0.0)).xyz);
    float depth = viewDepth(world);
    o.nd = float4(0.5 * vn + 0.5, flat ? -depth : depth);
    return o;
}

GOut waterSurface(MeshV2P i) {
    float2 w = i.world.xz;
    float t = time();
    float q1 = brush(1.1 * w + t * float2(0.06, 0.035));
    float q2 = brush(2.4 * w - t * float2(0.045, -0.065));
    float3 N =
        normalize(float3(0.5 * (q1 - 0.5) + 0.3 * (q2 - 0.5), 1.0, 0.5 * (q2 - 0.5) - 0.2 * (q1 - 0.5)));
    float3 V = normalize(cameraPos.xyz - i.world);
    float depth = saturate(i.misc.x / 0.25);
    float edge = saturate(i.misc.y);
    float3 col =
        lerp(float3(0.42, 0.66, 0.70), float3(0.17, 0.36, 0.52), depth * smoothstep(0.05, 0.6, edge));
    float3 shelf = lerp(float3(0.40, 0.53, 0.46), float3(0.48, 0.62, 0.58), smoothstep(0.3, 0.7, q2));
    col = lerp(shelf, col, smoothstep(0.0, 0.22 + 0.1 * (q1 - 0.5), edge));

    float fres = pow(1.0 - saturate(dot(N, V)), 4.0);
    float3 sky = lerp(1.3 * skyColor.rgb, float3(0.92, 0.95, 1.0) * sunDir.w, 0.35);
    col = lerp(col, sky, 0.55 * fres);

    float3 H = normalize(normalize(sunDir.xyz) + V);
    col += sunColor.rgb * pow(saturate(dot(N, H)), 140.0) * 1.4 * sunDir.w;
    col += 0.12 * sunDir.w * smoothstep(0.78, 0.84, 0.6 * q1 + 0.6 * q2 - 0.1);

    float breakup = smoothstep(0.35, 0.65, q2 + 0.5 * (q1 - 0.5));
    float lip = 1.0 - smoothstep(0.0, 0.025 + 0.035 * breakup, edge);
    float phase = frac(3.2 * edge + 0.22 * t + 0.35 * q1);
    float wavelet = smoothstep(0.8, 0.9, phase) * (1.0 - smoothstep(0.93, 1.0, phase)) *
                    (1.0 - smoothstep(0.1, 0.42, edge)) * smoothstep(0.02, 0.08, edge) * breakup;
    float foam =
        saturate(lip * breakup * (0.55 + 0.25 * sin(1.3 * t + 2.1 * w.x + 1.7 * w.y)) + 0.7 * wavelet);
    col = lerp(col, float3(0.96, 0.95, 0.89), 0.38 * foam);
    col *= lerp(float3(1.0, 1.0, 1.0), sunColor.rgb * sunDir.w + skyColor.rgb, 0.5);

    GOut o;
    o.color = float4(finish(col, i.world), 1.0);
    o.nd = float4(0.5, 1.0, 0.5, -viewDepth(i.world)); // no outlines on water
    return o;
}

GOut PSMesh(MeshV2P i) {
    if (i.world.y > i.misc.w) discard; // above the clip height: a building under construction
    float m = i.misc.z;
    if (isMat(m, 7.0)) return waterSurface(i);

    float3 world = i.world;
    float3 N = normalize(i.normal);
    float3 V = normalize(cameraPos.xyz - world);
    if (dot(N, V) < -0.2) N = -N;
    float3 L = normalize(sunDir.xyz);
    float3 Ng = N;
    float2 fw2 = fwidth(world.xz);
    float fw = max(fw2.x, fw2.y);
    bool ground = isMat(m, 3.0);
    bool grass = isMat(m, 4.0);
    bool figure = m > 7.5 && m < 11.5;

    float b1 = 0.5;
    float fine = 0.5;
    if (m < 7.5) {
        b1 = triplanarBrush(world, N, ground ? 0.23 : 0.9);
        fine = triplanarBrush(3.1 * world, N, 0.9);
    }
    float3 albedo = i.color.rgb * (0.86 + 0.26 * b1 + 0.12 * (fine - 0.5));

    float wet = 0.0;
    if (ground) {
        float2 xz = world.xz;
        float k = 1.0 - i.color.a;
        float field = brush(0.035 * xz + 0.13);
        float field2 = brush(0.09 * xz + 0.61);
        float strokes = brush(float2(1.6 * xz.x + 0.9 * xz.y, 3.2 * xz.y - 0.5 * xz.x));
        albedo *= lerp(float3(0.86, 0.98, 1.04), float3(1.12, 1.04, 0.78), smoothstep(0.35, 0.65, field));
        albedo *= 0.9 + 0.2 * field2;
        albedo *= 0.88 + 0.28 * strokes;

        float nearK = 1.0 - smoothstep(6.0, 16.0, distance(cameraPos.xyz, world));
        float d1 = 0.5;
        [branch] if (nearK > 0.0) {
            d1 = brush(7.3 * xz + 0.2);
            float d2 = brush(15.1 * xz + 0.7);
            float dab = 0.6 * smoothstep(0.52, 0.62, d1) + 0.4 * smoothstep(0.55, 0.65, d2);
            albedo = lerp(albedo, albedo * lerp(float3(0.82, 0.9, 0.76), float3(1.14, 1.12, 0.9), d2),
                          0.7 * dab * nearK);
        }
        float tone = brush(0.21 * xz + 0.47);
        albedo *= lerp(float3(0.8, 0.86, 0.78), float3(1.06, 1.03, 0.9), smoothstep(0.3, 0.7, tone));
        float g = dot(albedo, float3(0.3, 0.5, 0.2));
        albedo = lerp(float3(g, g, g), albedo, 0.84);

        if (k > 0.001) {
            float road = saturate(k / 0.4);
            float grit = brush(11.0 * xz + 0.3);
            float pebble = smoothstep(0.66, 0.72, d1) * nearK;
            float3 earth = i.color.rgb * lerp(float3(0.96, 1.0, 1.04), float3(1.05, 1.0, 0.92), field) *
                           (0.86 + 0.26 * b1) * (0.9 + 0.2 * grit) * (1.0 - 0.18 * pebble);
            albedo = lerp(albedo, earth, road);
            wet = (k > 0.41 && k < 0.55) ? smoothstep(0.41, 0.5, k) : 0.0;
            albedo *= lerp(float3(1.0, 1.0, 1.0), float3(0.7, 0.72, 0.76), wet);
            N = normalize(lerp(N, float3(0.0, 1.0, 0.0), wet));
            if (k > 0.55) {
                bool flags = k > 0.85;
                float4 st = setts(xz, flags ? 0.15 : 0.065, flags ? 0.35 : 0.8, fw);
                albedo *= lerp(0.5, 0.86 + 0.3 * st.y, st.x) *
                          lerp(float3(1.03, 1.0, 0.95), float3(0.96, 1.0, 1.04), st.y);
                N = normalize(N + float3(st.z, 0.0, st.w) * (flags ? 0.25 : 0.55) * st.x);
            }
        }
    }

    albedo *= lerp(float3(1.04, 1.0, 0.93), float3(0.95, 1.0, 1.05), b1);

    float gloss = 0.0;
    if (isMat(m, 5.0) || isMat(m, 6.0)) {
        float3 roofN;
        albedo *= roofDetail(world, N, m > 5.5, roofN, gloss);
        N = roofN;
    }

    // Sun and sky.
    float wrap = saturate(0.55 * dot(N, L) + 0.45);
    float paint = 0.72 * smoothstep(0.32, 0.66, wrap) + 0.28 * wrap;
    float sh = 0.2 + 0.8 * (sunShadowsOff() ? 1.0 : shadowAt(world, Ng));
    if (weatherOn()) {
        float cl = brush((world.xz + time() * float2(0.35, 0.14)) * 0.011 + 0.4);
        sh *= lerp(1.0, 0.62, smoothstep(0.5, 0.62, cl) * (1.0 - night()));
    }
    float direct = paint * sh * sunDir.w;
    float3 hemi = lerp(groundColor.rgb, skyColor.rgb, 0.5 * N.y + 0.5);
    float ao = lerp(0.55, 1.0, i.misc.x);
    float3 light = 0.9 * sunColor.rgb * direct + 0.64 * hemi * ao;
    if (isMat(m, 1.0) || grass) {
        light += sunColor.rgb * (0.35 * saturate(dot(-V, L)) + 0.15) * sh * 0.35 * sunDir.w;
        albedo = lerp(albedo, albedo * float3(1.2, 1.14, 0.84),
                      saturate(dot(N, L)) * saturate(N.y + 0.3) * sh * 0.22 * (1.0 - night()));
    }
    float3 col = albedo * light;
    float3 H = normalize(L + V);
    col += sunColor.rgb * pow(saturate(dot(N, H)), 28.0) * 0.22 * gloss * sh * sunDir.w;
    col = lerp(col * float3(0.8, 0.88, 1.1), col, 0.6 * sh + 0.4);
    if (wet > 0.0) {
        float3 R = reflect(-V, N);
        float3 sky = lerp(groundColor.rgb, skyColor.rgb, saturate(0.5 * R.y + 0.5));
        float fr = 0.5 + 0.5 * pow(1.0 - saturate(dot(N, V)), 4.0);
        col = lerp(col, sky * lerp(0.75, 1.05, sh), 0.85 * wet * fr);
        col += sunColor.rgb * pow(saturate(dot(N, H)), 90.0) * 0.8 * wet * sh * sunDir.w;
    }
    col += pow(1.0 - saturate(dot(N, V)), 3.0) * 0.07 * sunColor.rgb * (ground ? 0.2 : 1.0);

    if (figure) col = humanLight(i.color.rgb, N, V, L, sunColor.rgb, hemi, sunDir.w, sh, ao, m);

    float emissive = i.misc.y;
    if (emissive > 0.01)
        col = lerp(col, float3(1.0, 0.72, 0.36) * 1.5, emissive * night() * 0.85) + emissive * night() * 0.15;
    if (ground) col = lerp(col, col * float3(0.84, 0.88, 0.98) + 0.02, 0.5 * (1.0 - i.misc2.y));
    col += i.misc2.x * float3(0.18, 0.14, 0.05);
    float seen = i.misc2.z;
    if (ground && seen < 0.999) {
        float p1 = brush(0.48 * world.xz);
        float hatch = smoothstep(0.45, 0.55, frac(2.2 * (world.x + world.z) + 0.6 * p1));
        float3 parchment = float3(0.86, 0.79, 0.64) * (0.9 + 0.2 * p1) * (1.0 - 0.05 * hatch) *
                           lerp(float3(1.0, 1.0, 1.0), 0.4 * sunColor.rgb + skyColor.rgb, 0.5);
        col = lerp(parchment, col, smoothstep(0.0, 1.0, seen));
    }
    return gout(finish(col, world), world, Ng, ground || grass);
}

// ---- Post pass ---------------------------------------------------------------------------------

// Occlusion from the resolved normal/depth target in a disc of fixed world size; 1 is open.
float ssao(float2 uv, float4 nd, int taps, float2 pixel) {
    float d = abs(nd.w);
    if (d < 0.0001) return 1.0;
    float2 pr = float2(length(viewProj[0].xyz), length(viewProj[1].xyz));
    float3 P = float3(float2(2.0 * uv.x - 1.0, 1.0 - 2.0 * uv.y) * d / pr, -d);
    float3 N = normalize(2.0 * nd.xyz - 1.0);
    float R = 0.45;
    float2 rUV = R * pr * 0.5 / d;
    if (rUV.y * screen.y < 2.0) return 1.0;
    rUV *= min(1.0, 0.035 / rUV.y);
    float a = 6.2832 * frac(52.9829189 * frac(dot(pixel, float2(0.06711056, 0.00583715))));
    float w, h;
    sceneND.GetDimensions(w, h);
    float occlusion = 0.0;
    [loop] for (int k = 0; k < taps; ++k) {
        float t = (k + 0.5) / taps;
        float angle = a + 2.39996 * k;
        float2 tuv = clamp(uv + float2(cos(angle), sin(angle)) * sqrt(t) * rUV, 0.0, 0.999);
        float sd = abs(sceneND.Load(int3(int2(tuv * float2(w, h)), 0)).w);
        if (sd < 0.0001) continue;
        float3 e = float3(float2(2.0 * tuv.x - 1.0, 1.0 - 2.0 * tuv.y) * sd / pr, -sd) - P;
        float len = length(e);
        float hgt = dot(e, N) - 0.004 * d;
        occlusion += saturate(1.4 * hgt / max(len, 0.0001) - 0.35) * (1.0 - smoothstep(R, 2.0 * R, len));
    }
    return 1.0 - occlusion / taps;
}

// The ACES fit blended with a gentler curve.
float3 filmic(float3 col) {
    float3 x = 0.95 * col;
    float3 aces = x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14);
    float3 c = lerp(col / (1.0 + 0.18 * col) * 1.08, aces, 0.45);
    float l = dot(c, float3(0.299, 0.587, 0.114));
    return lerp(float3(l, l, l), c, 1.06);
}

// The view depth at uv, filtered as the linear sampler filters but over the stored depths' magnitudes:
// filtering the signed values would let a silhouette's positive depth cancel against the negative depth
// of the ground behind it and lose the outline there.
float depthAt(float2 uv) {
    float w, h;
    sceneND.GetDimensions(w, h);
    float2 f = frac(uv * float2(w, h) - 0.5);
    float4 g = abs(sceneND.GatherAlpha(linearSamp, uv)); // texels (0,1), (1,1), (1,0), (0,0)
    return lerp(lerp(g.w, g.z, f.x), lerp(g.x, g.y, f.x), f.y);
}

float4 PSPost(float4 pos : SV_Position) : SV_Target0 {
    float2 px = 1.0 / screen.xy;
    float2 uv = pos.xy * px;
    float3 col = sceneColor.SampleLevel(linearSamp, uv, 0.0).rgb;
    float4 nd = sceneND.SampleLevel(linearSamp, uv, 0.0);
    float dc = depthAt(uv);
    float fx = effects();
    float aspect = screen.x / screen.y;

    // A wobbled sampling cross makes the lines look hand-inked.
    float lineW = 0.8 * frameParams.w;
    float wob = brush(40.0 * uv * float2(aspect, 1.0)) - 0.5;
    float2 o1 = float2(lineW, 0.0) * px * (1.0 + 0.6 * wob);
    float2 o2 = float2(0.0, lineW) * px * (1.0 - 0.6 * wob);
    float4 a = sceneND.SampleLevel(linearSamp, uv + o1, 0.0);
    float4 b = sceneND.SampleLevel(linearSamp, uv - o1, 0.0);
    float4 c = sceneND.SampleLevel(linearSamp, uv + o2, 0.0);
    float4 d = sceneND.SampleLevel(linearSamp, uv - o2, 0.0);

    if (fx > 0.5 && dc < 70.0) {
        float ao = ssao(uv, nd, fx >= 2.0 ? 6 : 4, pos.xy);
        col *= lerp(1.0, ao, 0.7 * (1.0 - smoothstep(30.0, 70.0, dc)));
    }

    float ink = 0.0;
    if (dc > 0.0001 && !inkOff()) {
        float dd = (depthAt(uv + o1) + depthAt(uv - o1) + depthAt(uv + o2) + depthAt(uv - o2) - 4.0 * dc) /
                   max(dc, 0.5);
        float3 nc = 2.0 * nd.xyz - 1.0;
        float nn = (1.0 - dot(nc, 2.0 * a.xyz - 1.0)) + (1.0 - dot(nc, 2.0 * b.xyz - 1.0)) +
                   (1.0 - dot(nc, 2.0 * c.xyz - 1.0)) + (1.0 - dot(nc, 2.0 * d.xyz - 1.0));
        float depthEdge = smoothstep(0.03, 0.10, dd);
        float normalEdge = nd.w < 0.0 ? 0.0 : smoothstep(0.9, 1.8, nn);
        ink = max(depthEdge, 0.35 * normalEdge) * (1.0 - smoothstep(14.0, 45.0, dc));
    }
    col = lerp(col, col * float3(0.62, 0.56, 0.5), 0.55 * ink);

    if (weatherOn()) {
        float2 sd = mul(viewProj, float4(sunDir.xyz, 0.0)).xy;
        sd.y = -sd.y;
        sd = normalize(sd + float2(0.0001, 0.0));
        float2 p = (uv - 0.5) * float2(aspect, 1.0);
        float along = dot(p, sd);
        float across = dot(p, float2(-sd.y, sd.x));
        float t = time();
        float r1 = brush(float2(40.0 * across + 0.02 * t, 2.2));
        float b1 = 0.5 + 0.5 * sin(21.0 * across + 2.4 * sin(6.3 * across + 0.04 * t) + 0.03 * t);
        float b2 = 0.5 + 0.5 * sin(47.0 * across - 3.0 * sin(3.1 * across) - 0.05 * t);
        float rays = pow(b1, 5.0) * (0.55 + 0.9 * r1) + 0.4 * pow(b2, 9.0);
        float fall = smoothstep(-0.55, 0.85, along);
        float day = (1.0 - night()) * sunDir.w;
        col +=
            sunColor.rgb * float3(1.0, 0.92, 0.72) * (0.2 * rays * fall * fall + 0.045 * fall * fall) * day;
    }

    float lum = dot(col, float3(0.299, 0.587, 0.114));
    col *= lerp(float3(0.93, 0.98, 1.05), float3(1.05, 1.0, 0.89), smoothstep(0.12, 0.7, lum));
    col = max(0.0, lerp(float3(lum, lum, lum), col, 1.06));
    float3 sc = saturate(col);
    col = lerp(col, sc * sc * (3.0 - 2.0 * sc), 0.22);

    col *= 0.95 + 0.1 * brush(0.45 * pos.xy);

    float2 q = uv - 0.5;
    if (fx >= 1.0) {
        col *= lerp(1.0, 0.86, smoothstep(0.3, 0.85, 1.25 * length(q * float2(1.0, 0.85))));
        col = filmic(col);
    } else {
        col *= 1.0 - 0.42 * dot(q, q);
        col = col / (1.0 + 0.18 * col) * 1.08;
    }
    return float4(saturate(col), 1.0);
}

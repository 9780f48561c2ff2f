// The platform's own serializer on the other side of our table files: it reads what our writer made
// and writes what our reader must read, and times its own reading for the benchmark.
//
//   mono TablePeer.exe read PASS TABLE FILE OUT.json       decrypt, deserialize, print the rows as JSON
//   mono TablePeer.exe rewrite PASS TABLE FILE OUT         decrypt, deserialize, fill the dictionary
//                                                          columns, serialize and encrypt again
//   mono TablePeer.exe bench DIR COUNT                     deserialize every plain file of DIR COUNT
//                                                          times; prints microseconds per pass
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Security.Cryptography;
using System.Text;

namespace Tavrine {

public static class TablePeer {
    const BindingFlags Fields = BindingFlags.Instance | BindingFlags.NonPublic | BindingFlags.Public;

    static byte[] Fold(string text) {
        byte[] b = Encoding.UTF8.GetBytes(text);
        byte[] k = new byte[16];
        for (int i = 0; i < b.Length; i++) k[i % 16] ^= b[i];
        return k;
    }

    static byte[] Crypt(bool encrypt, byte[] data, string pass, string table) {
        using (var r = new RijndaelManaged()) {
            r.Key = Fold(pass);
            r.IV = Fold(table);
            using (var t = encrypt ? r.CreateEncryptor() : r.CreateDecryptor())
                return t.TransformFinalBlock(data, 0, data.Length);
        }
    }

    static object Deserialize(byte[] plain) {
        using (var s = new MemoryStream(plain)) return new BinaryFormatter().Deserialize(s);
    }

    static IDictionary Dict(object collection) {
        return (IDictionary)collection.GetType().GetField("mDict", Fields).GetValue(collection);
    }

    static Dictionary<int, float> BuildDict(object row, string column) {
        var keys = (int[])row.GetType().GetField("_" + column + "_dc_key", Fields).GetValue(row);
        var values = (float[])row.GetType().GetField("_" + column + "_dc_value", Fields).GetValue(row);
        var d = new Dictionary<int, float>();
        if (keys != null && values != null)
            for (int i = 0; i < keys.Length && i < values.Length; i++) d.Add(keys[i], values[i]);
        return d;
    }

    static void Str(StringBuilder sb, string s) {
        sb.Append('"');
        foreach (char c in s) {
            if (c == '"') sb.Append("\\\"");
            else if (c == '\\') sb.Append("\\\\");
            else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
            else sb.Append(c);
        }
        sb.Append('"');
    }

    static void Value(StringBuilder sb, object v) {
        if (v == null) sb.Append("null");
        else if (v is string) Str(sb, (string)v);
        else if (v is bool) sb.Append((bool)v ? "true" : "false");
        else if (v is int) sb.Append(((int)v).ToString(CultureInfo.InvariantCulture));
        else if (v is float) sb.Append(((float)v).ToString("R", CultureInfo.InvariantCulture));
        else if (v is TRange) {
            var r = (TRange)v;
            sb.Append("{\"min\":"); Value(sb, r.min); sb.Append(",\"max\":"); Value(sb, r.max); sb.Append('}');
        } else if (v is TRangeInt) {
            var r = (TRangeInt)v;
            sb.Append("{\"min\":"); Value(sb, r.min); sb.Append(",\"max\":"); Value(sb, r.max); sb.Append('}');
        } else if (v is Dictionary<int, float>) {
            sb.Append('{');
            bool first = true;
            foreach (var p in (Dictionary<int, float>)v) {
                if (!first) sb.Append(',');
                first = false;
                Str(sb, p.Key.ToString(CultureInfo.InvariantCulture));
                sb.Append(':');
                Value(sb, p.Value);
            }
            sb.Append('}');
        } else if (v is Array) {
            sb.Append('[');
            bool first = true;
            foreach (object e in (Array)v) {
                if (!first) sb.Append(',');
                first = false;
                Value(sb, e);
            }
            sb.Append(']');
        } else throw new Exception("unexpected value of type " + v.GetType());
    }

    static string Json(string table, object collection) {
        var sb = new StringBuilder();
        sb.Append("{\"table\":"); Str(sb, table); sb.Append(",\"rows\":[");
        bool firstRow = true;
        foreach (DictionaryEntry e in Dict(collection)) {
            if (!firstRow) sb.Append(',');
            firstRow = false;
            sb.Append('{');
            bool first = true;
            foreach (FieldInfo f in e.Value.GetType().GetFields(Fields)) {
                string column = f.Name.Substring(1);
                if (column.EndsWith("_dc_key") || column.EndsWith("_dc_value")) continue;
                object v = f.GetValue(e.Value);
                if (f.FieldType == typeof(Dictionary<int, float>) && v == null) v = BuildDict(e.Value, column);
                if (!first) sb.Append(',');
                first = false;
                Str(sb, column); sb.Append(':'); Value(sb, v);
            }
            sb.Append('}');
        }
        sb.Append("]}");
        return sb.ToString();
    }

    public static int Main(string[] args) {
        try {
            if (args.Length == 5 && args[0] == "read") {
                object c = Deserialize(Crypt(false, File.ReadAllBytes(args[3]), args[1], args[2]));
                File.WriteAllText(args[4], Json(args[2], c), new UTF8Encoding(false));
                return 0;
            }
            if (args.Length == 5 && args[0] == "rewrite") {
                object c = Deserialize(Crypt(false, File.ReadAllBytes(args[3]), args[1], args[2]));
                // Fill the dictionary columns, so the written file carries them as dictionaries.
                foreach (DictionaryEntry e in Dict(c))
                    foreach (FieldInfo f in e.Value.GetType().GetFields(Fields))
                        if (f.FieldType == typeof(Dictionary<int, float>))
                            f.SetValue(e.Value, BuildDict(e.Value, f.Name.Substring(1)));
                using (var s = new MemoryStream()) {
                    new BinaryFormatter().Serialize(s, c);
                    File.WriteAllBytes(args[4], Crypt(true, s.ToArray(), args[1], args[2]));
                }
                return 0;
            }
            if (args.Length == 3 && args[0] == "bench") {
                var files = new List<byte[]>();
                foreach (string f in Directory.GetFiles(args[1])) files.Add(File.ReadAllBytes(f));
                int count = int.Parse(args[2], CultureInfo.InvariantCulture);
                foreach (var b in files) Deserialize(b); // warm up
                var watch = Stopwatch.StartNew();
                for (int i = 0; i < count; i++)
                    foreach (var b in files) Deserialize(b);
                watch.Stop();
                double us = watch.Elapsed.TotalMilliseconds * 1000.0 / count;
                Console.WriteLine(us.ToString("R", CultureInfo.InvariantCulture));
                return 0;
            }
            Console.Error.WriteLine("usage: read PASS TABLE FILE OUT | rewrite PASS TABLE FILE OUT | bench DIR COUNT");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 1;
        }
    }
}

}
